# cmake -DNM=<nm> -DFILES=<file;...> -P NoTestDoubles.cmake
# Fails when a built file defines a symbol of a test double.
set(doubles "RecordingComPort|ManualClock|ScriptedBackend|Dialogs::(script|queueAnswer|queueFileName|queueText|shown|shownTexts|clearShown|pendingAnswers|fileRequests)\\(")
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${NM} -C --defined-only ${file}
                  OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} ${file}: ${errors}")
  endif()
  string(REGEX MATCHALL "[^\n]*(${doubles})[^\n]*" found "${symbols}")
  if(found)
    list(JOIN found "\n" lines)
    message(FATAL_ERROR "${file} holds test doubles; they belong in tests/support:\n${lines}")
  endif()
endforeach()

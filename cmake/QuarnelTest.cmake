# quarnel_add_test(NAME <name> SOURCES <files...> LABEL unit|gui|link)
# One Qt Test executable per area, run offscreen with a fixed locale.
function(quarnel_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE quarnel_testsupport Qt6::Test)
  if(T_LABEL STREQUAL "gui")
    target_link_libraries(${T_NAME} PRIVATE quarnel_ui)
  else()
    target_link_libraries(${T_NAME} PRIVATE quarnel_core)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS ${T_LABEL}
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;QUARNEL_TEST=1")
endfunction()

// Start-up: the program started as a process of its own (offscreen, over a program folder
// with the shipped files and a settings file), all its windows created, to its main window
// painted; and a bare Qt main window started the same way, by the same executable, in the
// same run. Each start is timed from just before the process is spawned to the end of the
// main window's first paint, on the monotonic clock both processes share; the figure is the
// ratio of the two medians.
#include "app/ui/programstart.h"
#include "app/ui/unit_main.h"
#include "platform/ui/quarnelapplication.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// In a started process: once the window has been painted for the first time, prints the
// moment and ends the process at once (the end of a run is not part of its start).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<QWidget*()> window) : m_window(std::move(window)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && m_window() && object == m_window()) {
            m_seen = true;
            // After the paint pass this event belongs to.
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    std::function<QWidget*()> m_window;
    bool m_seen = false;
};

int runProgramChild(int argc, char** argv) {
    int n = 1; // the program must not take the mode for a show to open
    QuarnelApplication app(n, argv);
    (void)argc;
    // A question at start is answered as the scripted tests answer it, never shown.
    Dialogs::script();
    FirstPaint probe([] { return static_cast<QWidget*>(frm_main); });
    app.installEventFilter(&probe);
    return runProgram(app);
}

int runBareChild(int argc, char** argv) {
    int n = 1;
    QApplication app(n, argv);
    (void)argc;
    QMainWindow window;
    FirstPaint probe([&window] { return static_cast<QWidget*>(&window); });
    app.installEventFilter(&probe);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}

// One start of this executable in the given mode; milliseconds to the first paint, or a
// negative number when the child did not report it.
double startOnce(const QString& mode, const QProcessEnvironment& env) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 before = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.lastIndexOf("painted ");
    if (at < 0)
        return -1;
    const qint64 painted = out.mid(at + 8).trimmed().toLongLong();
    return double(painted - before) / 1e6;
}

struct Figures {
    double median, min, max;
};

Figures figures(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--program")
        return runProgramChild(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBareChild(argc, argv);

    QCoreApplication app(argc, argv);
    // A program folder as an installed program has it after its first run: the shipped files
    // and a settings file.
    TempProgramFolder folder;
    QFile::copy(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/settings/new-velmora.ini"),
                folder.file(QStringLiteral("velmora.ini")));
    QTemporaryDir user;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUARNEL_HOME"), folder.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), user.path());

    constexpr int kWarmUp = 2;
    constexpr int kRuns = 21;
    std::vector<double> program, bare;
    for (int i = 0; i < kWarmUp + kRuns; ++i) {
        // Alternating, so a change in the machine's load falls on both alike.
        const double p = startOnce(QStringLiteral("--program"), env);
        const double b = startOnce(QStringLiteral("--bare"), env);
        if (p < 0 || b < 0) {
            std::fprintf(stderr, "a start did not report its first paint\n");
            return 1;
        }
        if (i >= kWarmUp) {
            program.push_back(p);
            bare.push_back(b);
        }
    }
    const Figures fp = figures(program);
    const Figures fb = figures(bare);
    std::printf("%d starts each, milliseconds from spawn to the main window's first paint\n", kRuns);
    std::printf("%-28s %8s %8s %8s\n", "", "median", "min", "max");
    std::printf("%-28s %8.1f %8.1f %8.1f\n", "program, all windows", fp.median, fp.min, fp.max);
    std::printf("%-28s %8.1f %8.1f %8.1f\n", "bare Qt main window", fb.median, fb.min, fb.max);
    std::printf("ratio of the medians: %.2f\n", fp.median / fb.median);
    return 0;
}

// Reading and writing a box file of the default size (199 boxes), as a show's load and the
// box window's close do. Prints milliseconds per operation.
#include "app/boxconfig.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolderOverride(dir.path());
    const QString show = dir.filePath("show.vlm3");
    BoxConfig c;

    QElapsedTimer t;
    t.start();
    c.BoxDateiLaden(QString()); // writes the fresh default box file, then reads it
    std::printf("fresh default.box written and read: %lld ms\n", t.elapsed());

    c.boxeinstellungen_anzeigen();
    t.restart();
    c.BoxDateiSpeichern(show);
    std::printf("new show box file written: %lld ms\n", t.elapsed());

    const int rounds = 5;
    t.restart();
    for (int i = 0; i < rounds; ++i)
        c.BoxDateiSpeichern(show);
    std::printf("existing show box file rewritten: %.1f ms\n", double(t.elapsed()) / rounds);

    t.restart();
    for (int i = 0; i < rounds; ++i)
        c.BoxDateiLaden(show);
    std::printf("show box file read: %.1f ms\n", double(t.elapsed()) / rounds);
    return 0;
}

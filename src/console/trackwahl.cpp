/*
 * Decides whether a picked track is used in place, copied into the show's folder or put to the
 * operator first, and performs the copy. ZielFuer only looks at the disk and fills a Ziel, leaving
 * the question and the call of Kopieren to its caller. Equal content is settled by size first and
 * by SHA-256 second.
 */
#include "console/trackwahl.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QByteArray pruefsumme(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Hashing from the device reads the file in pieces, so a long track is not held in memory.
    h.addData(&f);
    return h.result();
}

bool gleicherInhalt(const QString& a, const QString& b) {
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    const QByteArray ha = pruefsumme(a);
    // An empty checksum means the file could not be opened; without this test two unreadable files
    // would count as equal.
    return !ha.isEmpty() && ha == pruefsumme(b);
}
} // namespace

namespace TrackWahl {

Ziel ZielFuer(const QString& gewaehlt, const QString& showDatei) {
    const QFileInfo info(gewaehlt);
    if (showDatei.isEmpty())
        return {gewaehlt};
    const QString ordner = QFileInfo(showDatei).absolutePath();
    // Folders compare exactly: a folder that differs only in case is another folder here.
    if (info.absolutePath() == ordner)
        return {gewaehlt};
    Ziel z{ordner + QLatin1Char('/') + info.fileName(), true, false};
    if (QFileInfo::exists(z.pfad)) {
        if (gleicherInhalt(gewaehlt, z.pfad))
            z.kopieren = false;
        else
            z.fragen = true;
    }
    return z;
}

QString StartOrdner(const QString& mp3File, const QString& geladenerPfad, const QString& programmOrdner) {
    if (!mp3File.isEmpty())
        return QFileInfo(mp3File).absolutePath();
    return geladenerPfad.isEmpty() ? programmOrdner : geladenerPfad;
}

QString Kopieren(const QString& quelle, const QString& ziel) {
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return ein.errorString();
    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly))
        return aus.errorString();
    while (!ein.atEnd()) {
        const QByteArray block = ein.read(1 << 20);
        if (block.isEmpty() && ein.error() != QFile::NoError)
            return ein.errorString();
        if (aus.write(block) != block.size())
            return aus.errorString();
    }
    // Until commit the data sits in a temporary file, which QSaveFile discards on the early
    // returns above.
    return aus.commit() ? QString() : aus.errorString();
}

} // namespace TrackWahl

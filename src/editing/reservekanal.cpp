/*
 * Copies reserve channels, describes them as text and finds their picture files. EFunktion selects
 * which group of fields counts, and the copy and the text branch on it in the same way. Picture
 * paths are first mapped from BMP to PNG names and then confined to the image folder.
 */
#include "editing/reservekanal.h"

#include "platform/programfolder.h"
#include "platform/safepath.h"

#include <QFileInfo>

QString FunktionsSchluessel(int funktion) {
    switch (funktion) {
    case 1:
        return QStringLiteral("funktion_boxkanal");
    case 2:
        return QStringLiteral("funktion_sequenz");
    case 3:
        return QStringLiteral("funktion_act_gruppe");
    case 4:
        return QStringLiteral("funktion_deact_gruppe");
    default:
        return QStringLiteral("-");
    }
}

QString bmpZuPng(const QString& path) {
    QString p = path;
    // The replacement works in place, hence the copy. It is case-sensitive and not tied to the end
    // of the path, so "Button1.BMP" stays as it is.
    return p.replace(QStringLiteral(".bmp"), QStringLiteral(".png"), Qt::CaseSensitive);
}

void TReservekanal::ReservekanalKopieren(const TReservekanal& source) {
    EName = source.EName;
    EBeschreibung = source.EBeschreibung;
    EImageOn = source.EImageOn;
    EImageOff = source.EImageOff;
    EIcon = source.EIcon;
    EShortcut = source.EShortcut;
    EFunktion = source.EFunktion;
    // Fields of the other functions keep the target's old values: copying a box/channel entry over
    // a sequence leaves the sequence rows in place, merely unused while EFunktion is 1.
    switch (source.EFunktion) {
    case 1:
        EBox = source.EBox;
        EKanal = source.EKanal;
        break;
    case 2:
        ESeqStartzeile = source.ESeqStartzeile;
        ESeqEndzeile = source.ESeqEndzeile;
        ESeqStartzeit = source.ESeqStartzeit;
        ESeqEndzeit = source.ESeqEndzeit;
        ESeqDauer = source.ESeqDauer;
        break;
    case 3:
    case 4:
        EArtGruppe = source.EArtGruppe;
        EDeactGruppe = source.EDeactGruppe;
        break;
    default:
        break;
    }
}

QString TReservekanal::toString() const {
    // The function appears as its language key, not translated: box 3, channel 12 ends in
    // "funktion_boxkanal: 3/12".
    QString s = EName + ": " + EBeschreibung + ": " + FunktionsSchluessel(EFunktion);
    switch (EFunktion) {
    case 1:
        s += ": " + QString::number(EBox) + "/" + QString::number(EKanal);
        break;
    case 2:
        s += ": " + QString::number(ESeqStartzeile) + "-" + QString::number(ESeqEndzeile);
        break;
    case 3:
        s += ": Activate: " + EArtGruppe + ": " + EDeactGruppe;
        break;
    case 4:
        s += ": Deactivate: " + EArtGruppe + ": " + EDeactGruppe;
        break;
    default:
        break;
    }
    return s;
}

QString ReservebildDatei(const QString& stored, const QString& fallback) {
    const QString img = programFolderPath(QStringLiteral("img"));
    auto inside = [&img](const QString& path) {
        const QString file = resolveInside(programFolder(), bmpZuPng(path));
        // The added "/" keeps a sibling folder such as "img2" from passing as "img".
        return !file.isEmpty() && file.startsWith(img + "/") && QFileInfo::exists(file) ? file : QString();
    };
    const QString file = inside(stored);
    // The fallback passes the same checks, so the result is empty when neither file qualifies.
    return file.isEmpty() ? inside(fallback) : file;
}

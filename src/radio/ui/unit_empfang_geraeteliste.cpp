// The receiver window's device-list file: reading, taking over and saving.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/geraetelistedatei.h"
#include "radio/ui/unit_empfang.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

bool Tfrm_empfang::LadeGeraeteAusXML(const QString& datei, bool vorschau) {
    using Fehler = GeraetelisteDatei::Gelesen::Fehler;
    QFile file(datei);
    GeraetelisteDatei::Gelesen gelesen;
    if (file.open(QIODevice::ReadOnly))
        gelesen = GeraetelisteDatei::lesen(file);
    else
        gelesen.fehler = Fehler::KeinXml;

    if (gelesen.fehler == Fehler::KeineGeraeteliste || gelesen.fehler == Fehler::Wert) {
        // Some other XML or a broken list: taking it over, and later saving over it, would
        // lose what the file holds.
        diagnose("Geräteliste abgelehnt: " + datei + " (" + gelesen.meldung + ")", true);
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_devicelist_fehlerhaft")) + u'\n' + datei + u'\n' +
                       gelesen.meldung);
        return false;
    }
    if (gelesen.fehler == Fehler::KeinXml) {
        diagnose("Geräteliste nicht lesbar: " + datei + " " + gelesen.meldung);
        Dialogs::information(SprachtextHolen(QStringLiteral("msg_devicelist_not_found")));
        lDeviceListe->setText(QStringLiteral("-"));
        zwischenDevices = GeraetelisteDatei::beispielliste();
        m_zwischenDatei = QStringLiteral("-");
    } else {
        zwischenDevices = std::move(gelesen.geraete);
        m_zwischenDatei = datei;
    }
    if (!vorschau)
        ZwischenDevicesToDevices();
    return true;
}

void Tfrm_empfang::ZwischenDevicesToDevices() {
    geraeteliste.ZwischenDevicesToDevices(zwischenDevices);
    m_listeSpeicherbar = true;
    if (frm_main)
        frm_main->device_filename = m_zwischenDatei;
    lDeviceListe->setText(m_zwischenDatei);
    // A device the list marks as deactivated shows its letter from the start.
    for (int b = Geraeteliste::kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < Geraeteliste::kSpalten; ++a)
            if (geraeteliste.geraet(a, b).FZustand == 6)
                geraeteliste.FunktionAnzeigen(a, b);
}

bool Tfrm_empfang::XML_SaveToFile(const QString& datei) {
    QString name = datei == QLatin1String("-") ? QStringLiteral("Geräte.rgl") : datei;
    if (QFileInfo(name).fileName() == name)
        name = programFolderPath(name);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !GeraetelisteDatei::schreiben(file, geraeteliste) || !file.commit()) {
        diagnose("Geräteliste nicht gespeichert: " + name + " " + file.errorString(), true);
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_devicelist_nicht_gespeichert")) + u'\n' + name);
        return false;
    }
    if (frm_main)
        frm_main->device_filename = name;
    m_listeSpeicherbar = true;
    ereignis("Geräteliste gespeichert: " + QFileInfo(name).fileName());
    return true;
}

// The receiver window's device-list file: reading, taking over and saving.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"
#include "radio/geraetelistedatei.h"
#include "console/ui/unit_show_uebertragen.h"
#include "radio/ui/unit_device.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_empfang_info.h"
#include "radio/ui/unit_open_devicelist.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>

namespace {
const QString kSpeichernFilter = QStringLiteral("Receiver Geräte List (*.rgl)");
const QString kLadenFilter = QStringLiteral("Receiver Geräte Liste (*.rgl)");
} // namespace

// Returns true when zwischenDevices holds a list that can be taken over, which includes the sample
// list. With vorschau set, the live list stays as it is and the caller must call
// ZwischenDevicesToDevices() itself, as popDeviceListLadenClick() does after asking the operator.
// On false, zwischenDevices and m_zwischenDatei keep their former contents.
bool Tfrm_empfang::LadeGeraeteAusXML(const QString& datei, bool vorschau) {
    using Fehler = GeraetelisteDatei::Gelesen::Fehler;
    QFile file(datei);
    GeraetelisteDatei::Gelesen gelesen;
    // A file that cannot be opened is treated like one that is not XML, so a missing file ends in
    // the sample list and not in a refusal.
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
        // Stopping here keeps the buffer and the live list untouched; popDeviceListLadenClick()
        // then never opens its preview.
        return false;
    }
    if (gelesen.fehler == Fehler::KeinXml) {
        diagnose("Geräteliste nicht lesbar: " + datei + " " + gelesen.meldung);
        // lDeviceListe shows "-" once this list is taken over; a discarded preview keeps it.
        Dialogs::information(SprachtextHolen(QStringLiteral("msg_devicelist_not_found")));
        zwischenDevices = GeraetelisteDatei::beispielliste();
        // The dash stands for a list without a file. Once taken over it sits in
        // frm_main->device_filename, where beispiellisteSpeichernErlaubt() tests for it;
        // XML_SaveToFile() turns a dash into a real file name.
        m_zwischenDatei = QStringLiteral("-");
    } else {
        // The list is moved out, so gelesen.geraete must not be read after this line. List and
        // name are set as a pair, because the takeover uses both.
        zwischenDevices = std::move(gelesen.geraete);
        m_zwischenDatei = datei;
    }
    if (!vorschau)
        ZwischenDevicesToDevices();
    return true;
}

// Makes the buffered list the live one. zwischenDevices and m_zwischenDatei must come from the
// same successful LadeGeraeteAusXML() call, or the label and frm_main would name a file that does
// not match the devices.
void Tfrm_empfang::ZwischenDevicesToDevices() {
    geraeteliste.ZwischenDevicesToDevices(zwischenDevices);
    // A refused file never gets this far, so it leaves the flag as it was. A successful save sets
    // it too.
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

// Returns true only after the new file is in place. On a refusal or a write error, device_filename
// and m_listeSpeicherbar keep their values and the operator has already seen a message, so callers
// need not report it again.
bool Tfrm_empfang::XML_SaveToFile(const QString& datei) {
    QString name = datei == QLatin1String("-") ? QStringLiteral("Geräte.rgl") : datei;
    // A bare name equals its own fileName() and is placed in the program folder: "-" becomes
    // "Geräte.rgl" and then the full path there. A name with a directory, such as
    // "D:/listen/a.rgl", differs from "a.rgl" and stays as given.
    if (QFileInfo(name).fileName() == name)
        name = programFolderPath(name);
    // Only a device list is ever written over: the operator may have picked any file.
    if (QFile vorhanden(name); vorhanden.exists() &&
                               (!vorhanden.open(QIODevice::ReadOnly) || !GeraetelisteDatei::istGeraeteliste(vorhanden))) {
        diagnose("Geräteliste nicht gespeichert, die Datei ist keine Geräteliste: " + name, true);
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_devicelist_kein_ueberschreiben")) + u'\n' + name);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If open,
    // write or commit fails, the chain stops and the old list survives. The check above has closed
    // its own handle by now, since vorhanden lives only within that if.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !GeraetelisteDatei::schreiben(file, geraeteliste) || !file.commit()) {
        diagnose("Geräteliste nicht gespeichert: " + name + " " + file.errorString(), true);
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_devicelist_nicht_gespeichert")) + u'\n' + name);
        return false;
    }
    // The resolved path is stored, not the argument. After the sample list is saved the dash is
    // therefore gone, and beispiellisteSpeichernErlaubt() no longer asks.
    if (frm_main)
        frm_main->device_filename = name;
    m_listeSpeicherbar = true;
    ereignis("Geräteliste gespeichert: " + QFileInfo(name).fileName());
    return true;
}

// Tells whether saving may go ahead; it saves nothing itself. The question comes up only if the
// current list is the sample list and a real device list already lies at the default path.
// frm_main must exist when this is called.
bool Tfrm_empfang::beispiellisteSpeichernErlaubt() {
    if (frm_main->device_filename != QLatin1String("-"))
        return true;
    // This must stay the same path that XML_SaveToFile() derives from "-", otherwise the question
    // would be about a different file than the one written.
    const QString standard = programFolderPath(QStringLiteral("Geräte.rgl"));
    // A file there that is no device list is refused by the save itself.
    QFile vorhanden(standard);
    if (!vorhanden.open(QIODevice::ReadOnly) || !GeraetelisteDatei::istGeraeteliste(vorhanden))
        return true;
    // Only an explicit Yes allows the save; closing the question counts as No.
    return Dialogs::question(SprachtextHolen(QStringLiteral("msg_devicelist_beispiel_ueberschreiben")) + u'\n' +
                             standard) == Dialogs::Answer::Yes;
}

void Tfrm_empfang::GeraetelisteLeeren() {
    geraeteliste.GeraetelisteLeeren();
    gitterNeuZeichnen();
}

// --- the popups -------------------------------------------------------------------------------

void Tfrm_empfang::geraetelisteMenuesVerbinden() {
    connect(bDeviceList, &QPushButton::clicked, this, &Tfrm_empfang::bDeviceListClick);
    // Binds a menu entry to a member without parameters; Qt drops the checked flag that
    // triggered() carries.
    const auto verbinden = [this](QAction* a, void (Tfrm_empfang::*handler)()) {
        connect(a, &QAction::triggered, this, handler);
    };
    verbinden(popDeviceListNeu, &Tfrm_empfang::popDeviceListNeuClick);
    verbinden(popDeviceListSpeichern, &Tfrm_empfang::popDeviceListSpeichernClick);
    verbinden(popDeviceListLaden, &Tfrm_empfang::popDeviceListLadenClick);
    verbinden(popDeviceListLeer, &Tfrm_empfang::popDeviceListLeerClick);
    verbinden(popDeviceNeu, &Tfrm_empfang::popDeviceNeuClick);
    verbinden(popDeviceAendern, &Tfrm_empfang::popDeviceAendernClick);
    verbinden(popDeviceLoeschen, &Tfrm_empfang::popDeviceLoeschenClick);
    verbinden(popDeviceProgrammieren, &Tfrm_empfang::popDeviceProgrammierenClick);
}

// popup() returns at once, and the chosen entry arrives later through the connections above. The
// menu's corner lies 5 pixels right of the pointer and 10 above it.
void Tfrm_empfang::bDeviceListClick() { pop_devicelist->popup(QCursor::pos() + QPoint(5, -10)); }

void Tfrm_empfang::popDeviceListNeuClick() {
    if (frmEmpfangInfo)
        frmEmpfangInfo->exec();
}

void Tfrm_empfang::popDeviceListSpeichernClick() { speichernUnter(true); }

// Takes the name exactly as the dialog returns it, while the menu entry above has the ending
// added.
void Tfrm_empfang::bDeviceSpeichernClick() { speichernUnter(false); }

// Only the file name of the last list is suggested, without its directory, because the dialog
// starts in the program folder.
void Tfrm_empfang::speichernUnter(bool endungAnfuegen) {
    const QString vorschlag = frm_main ? QFileInfo(frm_main->last_device_filename).fileName() : QString();
    QString name = Dialogs::saveFileName(QString(), programFolder(), kSpeichernFilter, vorschlag);
    if (name.isEmpty()) {
        Dialogs::information(SprachtextHolen(QStringLiteral("msg_abortsave_device")));
        return;
    }
    // "liste" becomes "liste.rgl", while "liste.rgl" stays as it is.
    if (endungAnfuegen && !name.contains(QLatin1String(".rgl")))
        name += QLatin1String(".rgl");
    // The result can be ignored here: the label is set from device_filename, which changes only on
    // success, so after a failed save it still names the former file.
    XML_SaveToFile(name);
    if (frm_main)
        lDeviceListe->setText(frm_main->device_filename);
}

void Tfrm_empfang::popDeviceListLadenClick() {
    const QString name = Dialogs::openFileName(QString(), programFolder(), kLadenFilter);
    if (name.isEmpty() || !LadeGeraeteAusXML(name, true))
        return;
    // Cleared before the preview opens, so that a Yes from an earlier run cannot count for this
    // one. If the preview window does not exist or is closed without taking over, the live list
    // stays untouched.
    geraeteliste_uebernommen = false;
    if (frm_open_devicelist)
        frm_open_devicelist->exec();
    if (!geraeteliste_uebernommen)
        return;
    // The takeover comes first, since the order array and the display are both built from the live
    // list.
    ZwischenDevicesToDevices();
    geraeteliste.ReihenfolgeArrayErzeugen();
    AktuelleUebersichtAnzeigen();
    ereignis("Geräteliste geladen: " + QFileInfo(name).fileName());
}

void Tfrm_empfang::popDeviceListLeerClick() {
    GeraetelisteLeeren();
    // rowAt(0) gives the topmost visible row, or -1 if there is none, which qMax() turns into row
    // 0. The next line then passes a left click in the middle of that row's first cell to the
    // mouse handler.
    const QModelIndex oben = grid_devices->model()->index(qMax(0, grid_devices->rowAt(0)), 0);
    grid_devicesMouseDown(Qt::LeftButton, grid_devices->visualRect(oben).center());
    lDeviceListe->setText(QStringLiteral("-"));
}

void Tfrm_empfang::popDeviceNeuClick() {
    // The same dialog serves for adding and changing, so newDevice and both buttons are set before
    // each exec(). Afterwards geraetAnlegen tells whether the operator confirmed.
    newDevice = true;
    frm_device->button_device_anlegen->show();
    frm_device->button_device_aendern->hide();
    frm_device->cb_device_aktiv->setChecked(true);
    frm_device->exec();
    if (!frm_device->geraetAnlegen)
        return;
    AktuelleUebersichtAnzeigen();
    geraeteliste.ReihenfolgeArrayErzeugen();
    Sortierung(cbSortierKriterium->currentIndex());
}

void Tfrm_empfang::popDeviceAendernClick() {
    // The lock keeps a device's identity, box, group and active flag as they are.
    if (frm_main && frm_main->kindersicherung) {
        Dialogs::information(SprachtextHolen(QStringLiteral("kindersicherung_ein")));
        return;
    }
    // Undoes what popDeviceNeuClick() may have left behind in the shared dialog.
    newDevice = false;
    frm_device->button_device_aendern->show();
    frm_device->button_device_anlegen->hide();
    frm_device->exec();
    if (!frm_device->geraetAnlegen)
        return;
    AktuelleUebersichtAnzeigen();
    Sortierung(cbSortierKriterium->currentIndex());
}

void Tfrm_empfang::popDeviceLoeschenClick() {
    // Each device takes up two grid columns, so integer division gives its column in the list:
    // grid columns 6 and 7 both lead to device column 3.
    geraeteliste.GeraetLoeschen(tbl_x / 2, tbl_y);
    AktuelleUebersichtAnzeigen();
    Geraetenummer_aktualisieren();
}

// Adds the repaint to the list's method of the same name; calling the list directly would leave
// the old numbers on screen.
void Tfrm_empfang::Geraetenummer_aktualisieren() {
    geraeteliste.Geraetenummer_aktualisieren();
    gitterNeuZeichnen();
}

void Tfrm_empfang::popDeviceProgrammierenClick() {
    if (!frm_show_uebertragen)
        return;
    frm_show_uebertragen->rbAlleBoxen->setChecked(true);
    // The transfer window gets a list with a single entry, the box number of the selected device
    // as text.
    frm_show_uebertragen->ShowUebertragen({QString::number(geraeteliste.geraet(tbl_x / 2, tbl_y).getBoxReal())});
}

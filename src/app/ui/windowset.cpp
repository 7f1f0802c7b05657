/*
 * Builds the program's windows one after another and takes them down again in the opposite order.
 * Each make call constructs a window, points its global instance at it and appends an entry to
 * m_windows, which owns the window and knows how to clear that global. The vector is therefore
 * both the ownership list and the record of the order, and the destructor and creationOrder work
 * from it alone.
 */
#include "app/ui/windowset.h"

#include "app/ui/unit_main.h"
#include "editing/ui/unit_boxes.h"
#include "console/ui/unit_transmit.h"
#include "app/ui/unit_language.h"
#include "app/ui/unit_times.h"
#include "editing/ui/unit_boxes_sysadr.h"
#include "app/ui/unit_info.h"
#include "editing/ui/unit_ignselect.h"
#include "app/ui/unit_systemsetup.h"
#include "editing/ui/unit_newign.h"
#include "app/ui/unit_exportselect.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_device.h"
#include "console/ui/unit_watcher.h"
#include "radio/ui/unit_ohm_uebersicht.h"
#include "editing/ui/unit_brenner_optionen.h"
#include "editing/ui/unit_brennerart_dialog.h"
#include "console/ui/unit_senderoptionen.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "radio/ui/unit_passworteingabe.h"
#include "editing/ui/unit_reservekanaele.h"
#include "console/ui/unit_abschuss.h"
#include "editing/ui/unit_sequenz.h"
#include "editing/ui/unit_button_auswahl.h"
#include "editing/ui/unit_icon_auswahl.h"
#include "editing/ui/unit_standardreservekanal.h"
#include "radio/ui/unit_open_devicelist.h"
#include "app/ui/unit_style_aendern.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_sender.h"
#include "editing/ui/unit_xls_import.h"
#include "radio/ui/unit_modus_gruppen.h"
#include "radio/ui/unit_senden_optionen.h"
#include "radio/ui/unit_geraete_aufschluesellung.h"
#include "editing/ui/unit_eingabe.h"
#include "editing/ui/unit_importfehler_log.h"
#include "radio/ui/unit_sicherheitsgruppe_off_abfrage.h"
#include "console/ui/unit_Firmware_uebertragen.h"
#include "radio/ui/unit_log_file.h"
#include "app/ui/unit_lade_form.h"
#include "console/ui/unit_transmit_zwei_sender.h"
#include "radio/ui/unit_empfang_info.h"
#include "radio/ui/unit_renumber_devices.h"
#include "editing/ui/unit_box_import.h"
#include "app/ui/unit_seitenverhaeltnis.h"
#include "console/ui/unit_show_uebertragen.h"
#include "editing/ui/unit_SbSGenerate.h"
#include "console/ui/unit_TransmitterClone.h"
#include "editing/ui/unit_BoxFilter.h"
#include "radio/ui/unit_NetworkSocket.h"

#include <QWidget>

// Every window is created once, in this order, and lives until the program ends. The main
// window comes first: later windows read the show document and the settings it holds.
WindowSet::WindowSet() {
    // make sets a global only after the window's constructor has returned. A constructor can thus
    // rely on the globals of the lines above its own, but make has not yet set its own global or
    // those further down. Moving a line changes what that window may use while it is built, and
    // also when it is destroyed.
    make(frm_main);
    make(frm_boxes);
    make(frm_transmit);
    make(frm_language);
    make(frm_times);
    make(frm_boxes_sysadr);
    make(frm_info);
    make(frm_ignselect);
    make(frm_systemsetup);
    make(frm_newign);
    make(frm_exportselect);
    make(frm_empfang);
    make(frm_device);
    make(frm_watcher);
    make(frm_ohm_uebersicht);
    make(frm_brenner_optionen);
    make(frm_brennerart_dialog);
    make(frm_senderoptionen);
    make(frmVerwendeteBoxen);
    make(frm_passworteingabe);
    make(frm_reservekanaele);
    make(frm_abschuss);
    make(frm_sequenz);
    make(frm_button_auswahl);
    make(frm_icon_auswahl);
    make(frm_standardreservekanal);
    make(frm_open_devicelist);
    make(frm_style_aendern);
    make(frm_log);
    make(frm_sender);
    make(frm_xls_import);
    make(frm_modus_gruppen);
    make(frm_senden_optionen);
    make(frm_geraete_aufschluesellung);
    make(frm_eingabe);
    make(frmImportfehlerLog);
    make(frmSicherheitsgruppeOffAbfrage);
    make(frm_firmware_uebertragen);
    make(frm_log_file);
    make(frmLadeForm);
    make(frmTransmit_zwei_Sender);
    make(frmEmpfangInfo);
    make(frmRenumberDevices);
    make(frm_box_import);
    make(frm_seitenverhaeltnis);
    make(frm_show_uebertragen);
    make(frm_SbSGenerate);
    make(frm_TransmitterClone);
    make(frm_BoxFilter);
    make(NetworkSocket);
}

WindowSet::~WindowSet() {
    // Reverse order, and each global instance cleared before its window goes, so nothing
    // reaches a window that no longer exists.
    while (!m_windows.empty()) {
        // The reference stays valid until pop_back, so the entry is removed last.
        Entry& e = m_windows.back();
        e.clearInstance();
        // The window is destroyed here, while the entries before it are still intact, so its
        // destructor can still use windows created earlier.
        e.window.reset();
        m_windows.pop_back();
    }
}

// The names are read from the living windows at the time of the call, one for each entry in
// creation order; a window without an object name gives an empty string, so positions still match.
QStringList WindowSet::creationOrder() const {
    QStringList names;
    for (const Entry& e : m_windows)
        names.append(e.window->objectName());
    return names;
}

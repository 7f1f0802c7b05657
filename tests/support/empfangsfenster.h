#pragma once
// The receiver window over a program folder of the test's own, its radio port the slave side
// of a simulated transmitter: start() in init(), stop() in cleanup().
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

class EmpfangsFenster {
public:
    // The windows over a new folder and simulator; false when something failed.
    bool start() {
        Screen::setPrimarySize({1920, 1080});
        dir = std::make_unique<TempProgramFolder>();
        sim = std::make_unique<TransmitterSimulator>();
        if (!sim->isValid())
            return false;
        IniFile ini(dir->file("velmora.ini"));
        ini.writeString("ComPorts", "1", sim->portPath());
        ini.writeInteger("ReceiverPort", "receiverport", 1);
        windows = std::make_unique<WindowSet>();
        if (!SprachdateiLaden("english"))
            return false;
        frm_main->receiver_port = 1;
        frm_main->windowWidth_empfang = 1500;
        frm_main->windowHeight_empfang = 900;
        frm_log->protokoll().setRunLog();
        Dialogs::clearShown();
        return true;
    }
    void stop() {
        windows.reset();
        sim.reset();
        dir.reset();
    }

    // A device list of these identities in slots 1, 2, ...: type 1, active, box n, name
    // "N" n, group "A".
    static QByteArray liste(const QStringList& ids) {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte>\n";
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            text += "<Gerät-" + n + "><ID>" + ids[i].toUtf8() + "</ID><Typ>1</Typ><Aktiv>-1</Aktiv><Box>" +
                    QByteArray::number(i + 101) + "</Box><Name>N" + n +
                    "</Name><Sicherheitsgruppe>65</Sicherheitsgruppe></Gerät-" + n + ">\n";
        }
        return text + "</Geräte>\n";
    }

    // The device-list button, then the entry of its popup.
    static void listenmenu(QAction* eintrag) {
        QTest::mouseClick(frm_empfang->bDeviceList, Qt::LeftButton, {}, QPoint(5, 5));
        QMenu* menu = frm_empfang->pop_devicelist;
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(eintrag).center());
    }

    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<WindowSet> windows;
};

/*
 * Tests the flame effects through the main window and its dialogs: switching them on and off, the
 * options per flame box, the choice of a kind, the list of used boxes, the largest effect time and
 * the spacing check. Most tests call flammenShow() first, which sets the box kinds before it fills
 * in cues and effect times, and then click or trigger something in the main window. Steps inside a
 * modal dialog are passed to whenModal() beforehand, because the opening call returns only after
 * the dialog has closed.
 */
#include "app/infofile.h"
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_brenner_optionen.h"
#include "editing/ui/unit_brennerart_dialog.h"
#include "editing/ui/unit_importfehler_log.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "support/brennerfixture.h"
#include "support/cuetablegui.h"
#include "support/modaldialog.h"
#include "support/tempprogramfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Boxes 0..5: box 2 a gas flame projector, box 3 a liquid flame device, box 4 a CO2 jet.
void flammenShow(const QStringList& boxKanal, const QStringList& effektzeiten) {
    frm_main->boxes_count = 6;
    // The third value is the kind: 72 for box 2, 71 for box 3, 73 for box 4 and the ordinary 70
    // for the others.
    for (int b = 0; b < 6; ++b)
        frm_main->boxes[size_t(b)] = {50, 100 + b, b == 2 ? 72 : b == 3 ? 71 : b == 4 ? 73 : 70, 0};
    frm_main->boxeinstellungen_anzeigen();
    // The list is emptied before the flame boxes are entered again from the new kinds. Box 2 comes
    // before box 3, so optionsWindow() finds it with front().
    frm_main->brenner_kanal.clear();
    frm_main->Brenner_Eingetragen();
    CueTableGui::fillShow(boxKanal);
    // Row 0 of the cue table holds the captions, so the first effect time goes to row 1. An empty
    // string leaves that cue without an effect time.
    for (int r = 0; r < effektzeiten.size(); ++r)
        CueTableGui::table().setCell(7, r + 1, effektzeiten[r]);
}
} // namespace

class TestBrennerGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchingFlameEffects();
    void optionsWindow();
    void kindDialog_data();
    void kindDialog();
    void usedBoxes();
    void largestEffectTime();
    void spacingButton();

private:
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void TestBrennerGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_dir->write("Brenner.xml", brennerFixtureXml());
    m_windows = std::make_unique<WindowSet>();
    frm_main->resize(1200, 700);
    frm_main->show();
    // Typed keys and focus changes depend on an active window, so init() waits until the main
    // window is active.
    QApplication::setActiveWindow(frm_main);
    QVERIFY(QTest::qWaitForWindowActive(frm_main));
    Dialogs::clearShown();
}

void TestBrennerGui::cleanup() {
    m_windows.reset();
    m_dir.reset();
}

void TestBrennerGui::switchingFlameEffects() {
    const bool vorher = frm_main->isBrennerEin;
    // The question appears inside trigger(), so its answer has to be queued first. The starting
    // state may be either, hence the checks against vorher: if it was off, the file must say "-1"
    // afterwards, and if it was on, "0".
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    frm_main->menu_setup_brenner->trigger();
    QCOMPARE(frm_main->isBrennerEin, !vorher);
    QCOMPARE(frm_main->menu_setup_brenner->isChecked(), !vorher);
    QCOMPARE(IniFile(settingsFilePath()).readString("brenner", "active", QString()), vorher ? "0" : "-1");
    QCOMPARE(Dialogs::shownTexts().last(),
             SprachtextHolen(vorher ? "menu_setup_brenner_ausschalten" : "menu_setup_brenner_einschalten"));
    // No keeps the state, and the file says it again.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_main->menu_setup_brenner->trigger();
    QCOMPARE(frm_main->isBrennerEin, !vorher);
    QCOMPARE(IniFile(settingsFilePath()).readString("brenner", "active", QString()), vorher ? "0" : "-1");
}

void TestBrennerGui::optionsWindow() {
    flammenShow({"2/1", "2/5", "3/2", "1/1"}, {"   10,00", "   10,00", "    1,10", "    3,00"});
    // Box 5 is a flame box without cues: not listed.
    frm_main->brennerart_dialog_return = "Zezezororire WQ7";
    frm_main->add_brennerBox("5/1");
    frm_main->show_filename = m_dir->file("show.vlm3");
    // 2 is the middle setting, so rbMID must be checked when the window opens; choosing rbHIGH
    // later turns it into 3.
    frm_main->gas_verbrauch = 2;
    Tfrm_brenner_optionen* o = frm_brenner_optionen;
    whenModal([o](QDialog* d) {
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QListWidget* liste = o->lbBrennerKanaele;
        QCOMPARE(liste->count(), 2);
        QCOMPARE(liste->item(0)->text(), QString("Box-2"));
        QCOMPARE(liste->item(1)->text(), QString("Box-3"));
        // The fields belong to the selected box, so they stay locked until one is clicked in the
        // list.
        QVERIFY(!o->eKleineFlamme->isEnabled());
        QVERIFY(o->rbMID->isChecked());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        QCOMPARE(o->eKleineFlamme->text(), QString("0,4"));
        QCOMPARE(o->eGrosseFlamme->text(), QString("0,8"));
        QCOMPARE(o->eVonWinkel->text(), QString("1"));
        QCOMPARE(o->eBis->text(), QString("15"));
        QCOMPARE(o->eBrennerArt->text(), QString("Zezezororire WQ7"));
        // Box 2 has two cues of 10,00 each, which gives 2 ignitions and 20 seconds. The
        // consumption is shown one tenth above the exact product, so 1.4 reads 1,5 and, at the
        // high setting, 1.5 reads 1,6.
        QCOMPARE(o->eAnzZuendungen->text(), QString("2"));
        QCOMPARE(o->eEffektzeitGes->text(), QString("20"));
        QCOMPARE(o->eVerbrauch->text(), QString("1,5")); // 20 x 70 / 1000 = 1.4
        QTest::mouseClick(o->rbHIGH, Qt::LeftButton);
        QCOMPARE(o->eVerbrauch->text(), QString("1,6")); // 1.5
        // A value that does not read keeps the option; one that does is taken.
        o->eKleineFlamme->setFocus();
        o->eKleineFlamme->selectAll();
        QTest::keyClicks(o->eKleineFlamme, "viel");
        // Moving the focus to the next field is what makes the window read the one just left;
        // "viel" is no number, so the old 0,4 comes back.
        o->eGrosseFlamme->setFocus();
        QCOMPARE(o->eKleineFlamme->text(), QString("0,4"));
        o->eGrosseFlamme->selectAll();
        QTest::keyClicks(o->eGrosseFlamme, "1,25");
        o->eBis->setFocus();
        o->eBis->selectAll();
        QTest::keyClicks(o->eBis, "90");
        QTest::mouseClick(o->bClose, Qt::LeftButton);
    });
    frm_main->menu_setup_brenner_option->trigger();
    QCOMPARE(frm_main->gas_verbrauch, 3);
    QCOMPARE(IniFile(settingsFilePath()).readString("GasVerbrauch", "Auswahl", QString()), QString("3"));
    const TBrennerBox& b = frm_main->brenner_kanal.front();
    QCOMPARE(b.KleineFlamme, 0.4);
    QCOMPARE(b.GrosseFlamme, 1.25);
    QCOMPARE(b.Endwinkel, 90);
    // Closing wrote the companion file with the options.
    const std::optional<InfoDateiGelesen> info = InfoDateiLesen(InfoDateiName(frm_main->show_filename));
    QVERIFY(info);
    QCOMPARE(info->brenner.front().GrosseFlamme, 1.25);
    QCOMPARE(info->brenner.front().Endwinkel, 90);
}

void TestBrennerGui::kindDialog_data() {
    QTest::addColumn<int>("item"); // -1: cancelled, -2: closed by the frame
    QTest::addColumn<QString>("art");
    QTest::newRow("liquid") << 0 << "Q7 Ignaro";
    QTest::newRow("gas") << 1 << "Zezezororire WQ7";
    QTest::newRow("co2") << 2 << "CO2 Gustar";
    QTest::newRow("cancelled") << -1 << "";
    QTest::newRow("frame") << -2 << "";
}

void TestBrennerGui::kindDialog() {
    QFETCH(int, item);
    QFETCH(QString, art);
    // A value left over from before must not survive a cancelled dialog, so the field starts with
    // text that both ways of cancelling have to clear.
    frm_main->brennerart_dialog_return = "vorher";
    bool okGesperrt = false;
    whenModal([&](QDialog* d) {
        Tfrm_brennerart_dialog* k = frm_brennerart_dialog;
        QCOMPARE(d, static_cast<QDialog*>(k));
        okGesperrt = !k->bOK->isEnabled();
        QCOMPARE(k->cbBrennerart->count(), 3);
        // The dialog opens its list by itself. The cancelling rows close that list first and then
        // leave by the button or by close().
        QTRY_VERIFY(k->cbBrennerart->view()->isVisible());
        if (item == -2) {
            k->cbBrennerart->hidePopup();
            k->close();
            return;
        }
        if (item == -1) {
            k->cbBrennerart->hidePopup();
            QTest::mouseClick(k->bAbbruch, Qt::LeftButton);
            return;
        }
        QAbstractItemView* list = k->cbBrennerart->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(item, 0)).center());
        QTRY_VERIFY(k->bOK->isEnabled());
        QTest::mouseClick(k->bOK, Qt::LeftButton);
    });
    frm_brennerart_dialog->exec();
    QVERIFY(okGesperrt);
    QCOMPARE(frm_main->brennerart_dialog_return, art);
}

void TestBrennerGui::usedBoxes() {
    flammenShow({"0/1", "2/1", "2/2", "3/2", "4/3", "1/1"}, {"", "   50,00", "   50,00", "    1,10", "   20,00", ""});
    frm_main->gas_verbrauch = 2;
    frm_main->gas_wert = 7.1;
    whenModal([](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frmVerwendeteBoxen));
        TfrmVerwendeteBoxen* v = frmVerwendeteBoxen;
        // Caption row, four boxes and an empty last row make 6. Box 5 has no cues and is left out,
        // and so is box 0 although it has one.
        QCOMPARE(v->rowCount(), 6);
        QStringList zeilen;
        for (int r = 1; r < v->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < 5; ++c)
                z << v->cell(c, r);
            zeilen << z.join("|");
        }
        // Gas box 2: 100 s x 70 / 1000 = 7, shown 7,1, which reaches the limit.
        QCOMPARE(zeilen, (QStringList{"1|Box 1|1|70|-", "2|Box 2|2|Zezezororire WQ7|7,1", "3|Box 3|1|Q7 Ignaro|0,1",
                                      "4|Box 4|1|CO2 Gustar|-", "||||"}));
        QCOMPARE(v->cell(4, 0), SprachtextHolen("VerwendeteBoxen_Verbrauch"));
        QTableWidget* g = v->grid_VerwendeteBoxen;
        const QImage bild = g->viewport()->grab().toImage();
        // item() takes the row first and does not count the captions, so row 1 is box 2 and row 2
        // is box 3. The sample point is just inside the cell corner: red for 7,1 at the limit of
        // 7.1, but not for 0,1.
        QCOMPARE(bild.pixelColor(g->visualItemRect(g->item(1, 4)).topLeft() + QPoint(1, 1)), QColor(Qt::red));
        QVERIFY(bild.pixelColor(g->visualItemRect(g->item(2, 4)).topLeft() + QPoint(1, 1)) != QColor(Qt::red));
        v->close();
    });
    QTest::mouseClick(frm_main->bVerwendeteBoxen, Qt::LeftButton);
}

void TestBrennerGui::largestEffectTime() {
    flammenShow({"1/1", "1/2", "1/3"}, {"    2,00", "    7,50", "    7,50"});
    frm_main->GroessteEffektzeitAnzeigen();
    const QString titel = SprachtextHolen("lGroessteEffektzeit");
    QCOMPARE(frm_main->lGroessteEffektzeit->text(), titel + ": 7,50");
    // Rows 2 and 3 share the largest time of 7,50; the click goes to the first of them.
    QTest::mouseClick(frm_main->lGroessteEffektzeit, Qt::LeftButton);
    QCOMPARE(frm_main->tbl_selected_row, 2);
    // An effect time typed into the table updates it.
    CueTableGui::click(7, 1);
    CueTableGui::click(7, 1);
    frm_main->edit_effecttime->selectAll();
    QTest::keyClicks(frm_main->edit_effecttime, "9,5");
    // Clicking another cell ends the entry, and 9,5 is then shown with two decimals as 9,50.
    CueTableGui::click(0, 3);
    QCOMPARE(frm_main->lGroessteEffektzeit->text(), titel + ": 9,50");
    CueTableGui::fillShow({});
    frm_main->GroessteEffektzeitAnzeigen();
    QCOMPARE(frm_main->lGroessteEffektzeit->text(), titel + ": -");
    // With no cues there is no row to jump to, so the click must leave the selection at -1.
    frm_main->tbl_selected_row = -1;
    QTest::mouseClick(frm_main->lGroessteEffektzeit, Qt::LeftButton);
    QCOMPARE(frm_main->tbl_selected_row, -1);
}

void TestBrennerGui::spacingButton() {
    flammenShow({"1/3", "1/8", "2/4", "2/20"}, {"", "", "    1,00", ""});
    ShowTable& t = CueTableGui::table();
    // Cue 2 gets the same time as cue 1, both on box 1. Cue 4 is placed at 3500 ms to fall too
    // close to cue 3, which burns for one second on box 2.
    t.setCell(2, 2, t.cell(2, 1));
    t.setCell(2, 4, MsInZeit(3500));
    frm_main->time_brenner = 0.1;
    frmImportfehlerLog->show();
    QTest::mouseClick(frmImportfehlerLog->bLiquidBrenner_Abstand, Qt::LeftButton);
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QStringList konflikte;
    // The list can hold other entries too, so just those starting with "Box " are collected, and
    // left(6) keeps "Box 1:" without the text behind it.
    for (int r = 1; r < l.rowCount(); ++r)
        if (l.cell(2, r).startsWith("Box "))
            konflikte << l.cell(1, r) + " " + l.cell(2, r).left(6) + " " + l.cell(3, r);
    const QString loesung = SprachtextHolen("brenner_liquid_abstand_loesung");
    // The later cue of each pair is reported with the distance it needs. For box 2 that is the
    // effect time of 1000 ms plus the 0.1 s from time_brenner, 1100 ms; for the ordinary box 1 it
    // is 10 ms.
    QCOMPARE(konflikte, (QStringList{"2 Box 1: " + loesung + "10msec.", "4 Box 2: " + loesung + "1100msec."}));
}

QTEST_MAIN(TestBrennerGui)
#include "tst_brenner_gui.moc"

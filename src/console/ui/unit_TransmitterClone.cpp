/*
 * Keeps one TransmitterSetting, held in proto, as the source for the fields, the buttons and the
 * box grid. The edit handlers store a change there and call UpdateView, which redraws from it
 * while IsViewUpdate holds back the fields' own signals. In a transfer, arriving bytes and timer
 * ticks go into proto, and it answers through three callbacks: write sends bytes, lockChanged
 * locks the controls and runs the timer, finished reports the result. The file buttons hand a
 * reader or writer to laden and speichern. FormShow runs at each showing and fills captions and
 * type list with the port closed; schliessen closes the port and brings the main window back.
 */
#include "console/ui/unit_TransmitterClone.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/unit_main.h"
#include "console/transmitterdatei.h"
#include "console/ui/transmitterboxmodel.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <limits>

Tfrm_TransmitterClone* frm_TransmitterClone = nullptr;

namespace {

// The object name matters beyond lookup: FormShow uses the names of the group boxes as language
// keys, so renaming one there also changes which text it gets.
template <class T> T* neu(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

QString mitDoppelpunkt(const char* key) {
    return SprachtextHolen(QString::fromLatin1(key)) + ":";
}

// The chosen name with its extension replaced.
QString mitEndung(const QString& name, const QString& endung) {
    // The suffix is what follows the last dot: "show.old.rgl" with ".trans" becomes
    // "show.old.trans", the -1 dropping the dot as well. A name without a suffix just gets the
    // extension appended.
    const QFileInfo f(name);
    const QString ohne = f.suffix().isEmpty() ? name : name.left(name.size() - f.suffix().size() - 1);
    return ohne + endung;
}

} // namespace

// Builds the controls first and wires proto last. The captions that depend on the language are
// left to FormShow, so they are read anew at each showing.
Tfrm_TransmitterClone::Tfrm_TransmitterClone(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_TransmitterClone");
    setWindowTitle("frm_TransmitterClone");
    // btn_Close is the way out: it brings the main window back.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    p_TXSettings = neu<QGroupBox>(this, "p_TXSettings");
    p_AutoMode = neu<QGroupBox>(this, "p_AutoMode");
    auto* tx = new QFormLayout(p_TXSettings);
    auto* auto_ = new QFormLayout(p_AutoMode);
    auto zeile = [this](QFormLayout* form, const char* labelName, QWidget* control) {
        auto* l = neu<QLabel>(this, labelName);
        // FormShow gives the labels their texts by position in this list, so a row added, removed
        // or moved below needs the same change in its list of texts.
        m_labels.append(l);
        form->addRow(l, control);
        return l;
    };
    // Makes a number field and registers it for UpdateView and txt_SettingChange. The index counts
    // in intSettings when integer is true, otherwise in byteSettings, so the same index can occur
    // twice: 1 is the power byte and also the confetti integer.
    auto feld = [this, &zeile](QFormLayout* form, const char* name, const char* labelName, bool integer,
                               int index) {
        auto* e = neu<QLineEdit>(this, name);
        zeile(form, labelName, e);
        m_felder.append({e, integer, index});
        // textChanged also fires when the program sets the text, which is why txt_SettingChange
        // has to check IsViewUpdate. The slot captures only this and the field, since the helper
        // lambdas end with the constructor.
        connect(e, &QLineEdit::textChanged, this, [this, e] { txt_SettingChange(e); });
        return e;
    };
    // Makes a two-state button for one entry of byteSettings. The texts an and aus are kept as
    // bare pointers, so they have to be string literals or live as long as the window.
    auto schalter = [this, &zeile](QFormLayout* form, const char* name, const char* labelName, int byte,
                                   const char* an, const char* aus) {
        auto* b = neu<QPushButton>(this, name);
        // Qt makes buttons in a dialog auto-default, and Enter in a number field would then press
        // one of them.
        b->setAutoDefault(false);
        zeile(form, labelName, b);
        m_schalter.append({b, byte, an, aus});
        connect(b, &QPushButton::clicked, this, [this, b] { btn_SettingClick(b); });
        return b;
    };
    txt_Frequency = feld(tx, "txt_Frequency", "l_Frequency", false, 0);
    txt_Power = feld(tx, "txt_Power", "l_Power", false, 1);
    btn_PCMode = schalter(tx, "btn_PCMode", "l_PCMode", 2, "TIMECODE", "BOX/CH");
    btn_SEMPTE = schalter(tx, "btn_SEMPTE", "l_SEMPTE", 8, "On", "Off");
    btn_TimeSkip = schalter(tx, "btn_TimeSkip", "l_TimeSkip", 10, "On", "Off");
    btn_ShowSys = schalter(tx, "btn_ShowSys", "l_ShowSys", 12, "On", "Off");
    btn_Clock = schalter(tx, "btn_Clock", "l_Clock", 15, "On", "Off");
    txt_Framerate = feld(tx, "txt_Framerate", "l_Framerate", false, 16);
    txt_Confetti = feld(tx, "txt_Confetti", "l_Confetti", true, 1);
    btn_AutoMode = schalter(auto_, "btn_AutoMode", "l_AutoMode", 3, "Step by Step", "Automatic");
    txt_StartBox = feld(auto_, "txt_StartBox", "l_StartBox", false, 6);
    txt_Countdown = feld(auto_, "txt_Countdown", "l_Countdown", true, 3);
    // Not offered: the view keeps SMPTE off, the frame rate at 25 and confetti as received.
    for (QWidget* w : {static_cast<QWidget*>(btn_SEMPTE), static_cast<QWidget*>(txt_Framerate),
                       static_cast<QWidget*>(txt_Confetti)}) {
        // Hiding a field does not hide the label of its form row, so both are hidden.
        w->hide();
        tx->labelForField(w)->hide();
    }
    // LockGUI leaves this field out of its list, so unlocking does not enable it again.
    txt_Confetti->setEnabled(false);

    p_Box = neu<QGroupBox>(this, "p_Box");
    sg_Boxes = neu<QTableView>(p_Box, "sg_Boxes");
    // The model works on the address of proto.setting, not on a copy. Whoever changes the entries
    // has to call UpdateView, which refreshes the model.
    m_modell = new TransmitterBoxModel(&proto.setting, this);
    sg_Boxes->setModel(m_modell);
    sg_Boxes->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_Boxes->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; txt_DID and cb_DTypes below the grid edit the selected entry.
    sg_Boxes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row number stands in the row header, which moves the rows.
    sg_Boxes->setColumnHidden(0, true);
    sg_Boxes->verticalHeader()->setSectionsMovable(true);
    // Rounds the default width up to an even number, so that half of it is exact: 125 gives 126
    // and a header minimum of 63, while 100 stays 100.
    const int breite = (sg_Boxes->horizontalHeader()->defaultSectionSize() + 1) / 2 * 2;
    sg_Boxes->verticalHeader()->setMinimumWidth(breite / 2);
    sg_Boxes->setColumnWidth(1, breite * 2);
    sg_Boxes->setColumnWidth(2, breite);
    // Wheel events of a table arrive at its viewport, so the filter sits there and not on the
    // table.
    sg_Boxes->viewport()->installEventFilter(this);
    lbl_DID = neu<QLabel>(p_Box, "lbl_DID");
    txt_DID = neu<QLineEdit>(p_Box, "txt_DID");
    lbl_DType = neu<QLabel>(p_Box, "lbl_DType");
    cb_DTypes = neu<QComboBox>(p_Box, "cb_DTypes");
    gb_BRange = neu<QGroupBox>(p_Box, "gb_BRange");
    rb_BRange1_99 = neu<QRadioButton>(gb_BRange, "rb_BRange1_99");
    rb_BRange1_99->setText("001 - 099");
    // Checked before the toggled signal is connected below, so building the window does not write
    // proto.range100.
    rb_BRange1_99->setChecked(true);
    rb_BRange100_198 = neu<QRadioButton>(gb_BRange, "rb_BRange100_198");
    rb_BRange100_198->setText("100 - 198");
    auto* bereich = new QHBoxLayout(gb_BRange);
    bereich->addWidget(rb_BRange1_99);
    bereich->addWidget(rb_BRange100_198);
    auto* box = new QGridLayout(p_Box);
    box->addWidget(sg_Boxes, 0, 0, 1, 2);
    box->addWidget(lbl_DID, 1, 0);
    box->addWidget(txt_DID, 1, 1);
    box->addWidget(lbl_DType, 2, 0);
    box->addWidget(cb_DTypes, 2, 1);
    box->addWidget(gb_BRange, 3, 0, 1, 2);

    btn_ComPort = makeBitBtn("btn_ComPort", "NO COM", this);
    btn_Start = makeBitBtn("btn_Start", "Start", this);
    btn_Close = makeBitBtn("btn_Close", "Close", this);
    btn_LoadSettings = makeBitBtn("btn_LoadSettings", "Load", this);
    btn_SaveSettings = makeBitBtn("btn_SaveSettings", "Save", this);
    btn_LoadRGL = makeBitBtn("btn_LoadRGL", "Import", this);
    btn_SaveRGL = makeBitBtn("btn_SaveRGL", "Export", this);
    pb_Status = neu<QProgressBar>(this, "pb_Status");
    // statusZeigen clamps the progress to this same range; the two have to change together.
    pb_Status->setRange(0, 5);
    pb_Status->setValue(0);
    lbl_Status = neu<QLabel>(this, "lbl_Status");

    auto* links = new QVBoxLayout;
    links->addWidget(p_TXSettings);
    links->addWidget(p_AutoMode);
    links->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(p_Box, 1);
    auto* dateien = new QHBoxLayout;
    for (BitBtn* b : {btn_ComPort, btn_Start, btn_LoadSettings, btn_SaveSettings, btn_LoadRGL, btn_SaveRGL}) {
        b->setAutoDefault(false);
        dateien->addWidget(b);
    }
    dateien->addStretch();
    btn_Close->setAutoDefault(false);
    dateien->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(pb_Status);
    layout->addWidget(lbl_Status);
    layout->addLayout(dateien);
    resize(760, 560);

    connect(btn_ComPort, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_ComPortClick);
    connect(btn_Start, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_StartClick);
    connect(btn_Close, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_CloseClick);
    connect(btn_LoadSettings, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_LoadSettingsClick);
    connect(btn_SaveSettings, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_SaveSettingsClick);
    connect(btn_LoadRGL, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_LoadRGLClick);
    connect(btn_SaveRGL, &QPushButton::clicked, this, &Tfrm_TransmitterClone::btn_SaveRGLClick);
    // The two radio buttons share a parent and exclude each other, so the toggling of this one
    // reports both directions.
    connect(rb_BRange100_198, &QRadioButton::toggled, this, [this](bool on) { proto.range100 = on; });
    // Grid rows count from 1 here. When no row is current, row() is -1 and the call gets 0, which
    // empties the two edit controls.
    connect(sg_Boxes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { sg_BoxesSelectCell(current.row() + 1); });
    connect(sg_Boxes->verticalHeader(), &QHeaderView::sectionMoved, this,
            &Tfrm_TransmitterClone::headerMoved);
    // textEdited and, on the next line, activated fire only for the operator's input, so showing
    // another entry does not write it back.
    connect(txt_DID, &QLineEdit::textEdited, this, &Tfrm_TransmitterClone::txt_DIDChange);
    connect(cb_DTypes, &QComboBox::activated, this, &Tfrm_TransmitterClone::cb_DTypesSelect);
    setComPort(std::make_unique<SerialComPort>());

    // The timer is only prepared here; LockGUI starts and stops it. proto counts in ticks of this
    // length.
    t_Timer.setInterval(CloneProtokoll::kTickMs);
    connect(&t_Timer, &QTimer::timeout, this, &Tfrm_TransmitterClone::t_TimerTimer);
    proto.write = [this](const QByteArray& bytes) { schreiben(bytes); };
    proto.lockChanged = [this](bool locked) { LockGUI(locked); };
    proto.finished = [this](CloneProtokoll::Ende ende) { beendet(ende); };
}

// Members are destroyed in reverse order, cp_Port and the timer before proto. With the callbacks
// cleared, proto can no longer reach the port or the widgets while the window goes down.
Tfrm_TransmitterClone::~Tfrm_TransmitterClone() {
    proto.write = nullptr;
    proto.lockChanged = nullptr;
    proto.finished = nullptr;
}

// Takes ownership and destroys the previous port, which also ends its signal connection. The port
// must not be null, because the other methods use cp_Port unchecked.
void Tfrm_TransmitterClone::setComPort(std::unique_ptr<ComPort> port) {
    cp_Port = std::move(port);
    connect(cp_Port.get(), &ComPort::readyRead, this, &Tfrm_TransmitterClone::cp_PortTriggerAvail);
}

void Tfrm_TransmitterClone::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Puts the window into its starting state: port closed, transfer ended, texts in the current
// language, first row selected. The entries in proto.setting are kept.
void Tfrm_TransmitterClone::FormShow() {
    const QString titel = SprachtextHolen(QStringLiteral("frm_TransmitterClone"));
    // Without a text for the key, the title set earlier stays.
    if (!titel.isEmpty())
        setWindowTitle(titel);
    for (BitBtn* b : {btn_Start, btn_Close, btn_LoadSettings, btn_SaveSettings, btn_LoadRGL, btn_SaveRGL})
        b->setText(SprachtextHolen(b->objectName()));
    for (QGroupBox* g : {gb_BRange, p_AutoMode, p_TXSettings})
        g->setTitle(SprachtextHolen(g->objectName()));
    btn_ComPort->setText(QStringLiteral("NO COM"));
    btn_Start->setEnabled(false);
    p_Box->setTitle(QStringLiteral("Box"));
    // The labels of the setting rows, in the order the rows were made.
    const QStringList labels{mitDoppelpunkt("lbl_Frequenzy"),
                             "Power:",
                             "PC Mode:",
                             "SMPTE:",
                             "Time Skip:",
                             mitDoppelpunkt("lbl_ShowSys"),
                             mitDoppelpunkt("lbl_Clock"),
                             "Framerate:",
                             mitDoppelpunkt("lbl_Confetti"),
                             "Auto Mode:",
                             mitDoppelpunkt("lbl_StartBox"),
                             "Countdown:"};
    // value() yields an empty text past the end of the list, so a row without an entry shows a
    // blank label instead of reading out of range.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(labels.value(i));
    lbl_DID->setText(mitDoppelpunkt("lbl_DID"));
    lbl_DType->setText(mitDoppelpunkt("lbl_DType"));
    lbl_Status->clear();

    // The port is closed before proto is unlocked, because LockGUI looks at isOpen when it decides
    // whether btn_Start may be used.
    cp_Port->close();
    proto.unlock();
    IsViewUpdate = false;
    m_modell->setCaptions({SprachtextHolen(QStringLiteral("Box_Nr")),
                           SprachtextHolen(QStringLiteral("Box_ID")),
                           SprachtextHolen(QStringLiteral("Box_Typ"))});
    cb_DTypes->clear();
    // The position in this list is the number stored as DType, so the order of the codes carries
    // meaning.
    cb_DTypes->addItems(TransmitterClone::typeCodes());
    // Filling an empty combo box selects its first entry; that is taken back, and selectRow below
    // shows the type of the first box.
    cb_DTypes->setCurrentIndex(-1);

    if (frm_main)
        frm_main->hide();
    UpdateView();
    selectRow(1);
}

// Redraws everything from proto.setting, but first writes the fixed values into it, so the call
// changes the configuration as well as the view.
void Tfrm_TransmitterClone::UpdateView() {
    TransmitterSetting& s = proto.setting;
    s.byteSettings[8] = 0;
    s.byteSettings[16] = 25;
    s.intSettings[0] = 0;
    // The power byte is stored 48 above the number shown: 51 stands for 3. Anything under 49 is
    // raised to 49, so the smallest power shown is 1.
    if (int(s.byteSettings[1]) - 48 < 1)
        s.byteSettings[1] = 49;

    // The row is read before the model is refreshed and selected again at the end, so an edit does
    // not lose the operator's place.
    const int zeile = selectedRow();
    IsViewUpdate = true;
    for (const Feld& f : m_felder) {
        int wert = f.integer ? s.intSettings[size_t(f.index)] : s.byteSettings[size_t(f.index)];
        if (f.field == txt_Power)
            wert -= 48;
        const QString text = QString::number(wert);
        // Setting a text moves the cursor to the end. Writing only a differing text lets the
        // operator type on in the middle of a number; "05" differs from "5" and is rewritten.
        if (f.field->text() != text)
            f.field->setText(text);
    }
    for (const Schalter& b : m_schalter) {
        const quint8 wert = s.byteSettings[size_t(b.byte)];
        // The automatic mode is the one of 0; the others are on at 1.
        const bool an = b.button == btn_AutoMode ? wert != 0 : wert == 1;
        b.button->setText(QString::fromLatin1(an ? b.an : b.aus));
    }
    m_modell->refresh();
    IsViewUpdate = false;
    selectRow(zeile);
}

// Falls back to row 1 when the grid has no current cell, so callers get a row in every case.
int Tfrm_TransmitterClone::selectedRow() const {
    const QModelIndex current = sg_Boxes->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

// Clamps the row, so callers may step past either end. This relies on the grid having at least one
// row, which the empty last row provides.
void Tfrm_TransmitterClone::selectRow(int row) {
    const int zeilen = m_modell->rowCount();
    row = qBound(1, row, zeilen);
    sg_Boxes->setCurrentIndex(m_modell->index(row - 1, 1));
    // The selection signal comes only when the row changes. The direct call also refreshes the
    // edit controls when the same row now holds other data.
    sg_BoxesSelectCell(row);
}

// Runs the timer for just as long as the controls are locked, so proto ticks only during a
// transfer.
void Tfrm_TransmitterClone::LockGUI(bool lock) {
    if (lock)
        t_Timer.start();
    else
        t_Timer.stop();
    // btn_Close is left out on purpose of this list, so the window can be left during a transfer.
    QList<QWidget*> sperren{btn_ComPort, btn_LoadSettings, btn_SaveSettings, btn_LoadRGL,   btn_SaveRGL,
                            sg_Boxes,    txt_DID,          cb_DTypes,        rb_BRange1_99, rb_BRange100_198};
    for (const Schalter& b : m_schalter)
        sperren.append(b.button);
    for (QLineEdit* e : {txt_Countdown, txt_Framerate, txt_Frequency, txt_Power, txt_StartBox})
        sperren.append(e);
    for (QWidget* w : sperren)
        w->setEnabled(!lock);
    // Unlocking alone is not enough for btn_Start; it also needs an open port.
    btn_Start->setEnabled(!lock && cp_Port->isOpen());
    statusZeigen();
}

void Tfrm_TransmitterClone::statusZeigen() {
    lbl_Status->setText(proto.statusText());
    // QProgressBar ignores a value outside its range, so the progress is clamped to 0 to 5.
    // Without a transfer the bar goes back to 0.
    pb_Status->setValue(proto.locked() ? qBound(0, proto.progress(), 5) : 0);
}

void Tfrm_TransmitterClone::t_TimerTimer() {
    proto.tick();
    statusZeigen();
}

// Called by proto when a transfer ends. Only success redraws the view; the other two ends tell the
// operator and leave the fields as they are.
void Tfrm_TransmitterClone::beendet(CloneProtokoll::Ende ende) {
    switch (ende) {
    case CloneProtokoll::Ende::Fertig:
        // A received configuration replaces the one shown.
        UpdateView();
        break;
    case CloneProtokoll::Ende::Abgebrochen:
        Dialogs::warning(SprachtextHolen(QStringLiteral("msg_clone_abgebrochen")));
        break;
    case CloneProtokoll::Ende::ZuVieleWiederholungen:
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_clone_wiederholungen")));
        break;
    }
    statusZeigen();
}

// RTS keys the transmitter for the whole block; the block leaves in chunks so that each
// drain ends within the port's deadline at 1200 baud.
void Tfrm_TransmitterClone::schreiben(const QByteArray& bytes) {
    // At ten bits a byte, a chunk of 60 bytes takes 600 / 1200 = 0.5 s; a block of 150 leaves as
    // 60, 60 and 30. A failed write or drain ends the block early, and RTS is lowered in either
    // case. Draining before that keeps the last bytes from being cut off.
    cp_Port->setRts(true);
    for (qsizetype at = 0; at < bytes.size(); at += kSchreibStueck)
        if (!cp_Port->write(bytes.mid(at, kSchreibStueck)) || !cp_Port->flushAndDrain())
            break;
    cp_Port->setRts(false);
}

void Tfrm_TransmitterClone::cp_PortTriggerAvail() {
    // The bytes are read even while the window is hidden and then dropped, so old input does not
    // wait in the port for the next transfer.
    const QByteArray bytes = cp_Port->readAll();
    if (bytes.isEmpty() || !isVisible())
        return;
    proto.bytesArrived(bytes);
    statusZeigen();
}

void Tfrm_TransmitterClone::btn_StartClick() {
    if (!cp_Port->isOpen())
        return;
    proto.StartSend();
    statusZeigen();
}

// Opens the port twice: first with number 0, to learn from comNumber which port was chosen, then
// by that number with DTR set to true. The earlier port is closed at the start, so cancelling
// leaves none open.
void Tfrm_TransmitterClone::btn_ComPortClick() {
    cp_Port->setDtr(false);
    cp_Port->close();
    cp_Port->setComNumber(0);
    cp_Port->setSettings(PortSettings{TransmitterClone::kBaud});
    const bool gewaehlt = cp_Port->open();
    const int nummer = gewaehlt ? cp_Port->comNumber() : 0;
    cp_Port->close();
    cp_Port->setDtr(true);
    // A failed second opening names the port in its message. If no port came out of the first, a
    // message appears only when the operator did not cancel.
    if (nummer > 0) {
        cp_Port->setComNumber(nummer);
        if (!cp_Port->open())
            Dialogs::error(SprachtextHolen(QStringLiteral("msg_comport_error")) + " " +
                           QString::number(nummer));
        else
            cp_Port->setRts(false);
    } else if (!cp_Port->openCancelled()) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_comport_error")));
    }
    const bool offen = cp_Port->isOpen();
    btn_ComPort->setText(offen ? QStringLiteral("COM") + QString::number(nummer) : QStringLiteral("NO COM"));
    btn_Start->setEnabled(offen);
    // 0 stands for no port. It goes to the main window and the ini file also after a cancelled
    // choice or a failed opening, replacing the number kept there.
    const int comport = offen ? nummer : 0;
    if (frm_main)
        frm_main->comport_nr = comport;
    IniFile(programFolderPath(QStringLiteral("velmora.ini"))).writeInteger("com", "port", comport);
}

void Tfrm_TransmitterClone::btn_SettingClick(QPushButton* button) {
    for (const Schalter& b : m_schalter)
        if (b.button == button) {
            quint8& wert = proto.setting.byteSettings[size_t(b.byte)];
            // Flips the lowest bit and clears the rest: 0 becomes 1, 1 becomes 0, and a received 2
            // becomes 1. UpdateView then sets byte 8 back to 0, so btn_SEMPTE stays off.
            wert = quint8((wert + 1) & 1);
        }
    UpdateView();
}

void Tfrm_TransmitterClone::txt_SettingChange(QLineEdit* field) {
    // UpdateView sets the texts itself; without this check each of them would come back here and
    // start another UpdateView.
    if (IsViewUpdate)
        return;
    bool ok = false;
    qint64 wert = field->text().toLongLong(&ok);
    // Text that is no number becomes -1, which the loop skips, and UpdateView puts the stored
    // value back into the field.
    if (!ok)
        wert = -1;
    // Turns the number shown into the stored byte: 3 becomes 51. The highest power that fits is
    // 207, stored as 255. An entered 0 gives 48, which UpdateView raises to 49.
    if (field == txt_Power)
        wert += 48;
    for (const Feld& f : m_felder) {
        if (f.field != field || wert < 0)
            continue;
        if (f.integer && wert <= std::numeric_limits<qint32>::max())
            proto.setting.intSettings[size_t(f.index)] = qint32(wert);
        // A byte setting takes what a byte holds; more is not stored.
        else if (!f.integer && wert <= 255)
            proto.setting.byteSettings[size_t(f.index)] = quint8(wert);
    }
    UpdateView();
}

void Tfrm_TransmitterClone::sg_BoxesSelectCell(int row) {
    const int index = row - 1;
    const QList<TransmitterBox>& boxes = proto.setting.boxes;
    // Both controls are only being filled from the entry here, so their signals are held back for
    // the length of this method.
    const QSignalBlocker sperreId(txt_DID);
    const QSignalBlocker sperreTyp(cb_DTypes);
    if (index >= 0 && index < boxes.size()) {
        txt_DID->setText(QString::number(boxes[index].ID));
        // A type number beyond the list of codes shows as no selection instead of a wrong one.
        cb_DTypes->setCurrentIndex(boxes[index].DType < cb_DTypes->count() ? boxes[index].DType : -1);
    } else {
        txt_DID->clear();
        cb_DTypes->setCurrentIndex(-1);
    }
}

void Tfrm_TransmitterClone::txt_DIDChange() {
    bool ok = false;
    const int id = txt_DID->text().toInt(&ok);
    const int zeile = selectedRow();
    // Text that is no number is passed as -1. On the empty last row the index equals boxes.size(),
    // so SetBoxID has to cope with an index one past the entries.
    proto.setting.SetBoxID(zeile - 1, ok ? id : -1);
    UpdateView();
}

void Tfrm_TransmitterClone::cb_DTypesSelect(int index) {
    const int eintrag = selectedRow() - 1;
    // The empty last row has no entry to take a type; the choice is dropped and UpdateView clears
    // the combo box again.
    if (eintrag >= 0 && eintrag < proto.setting.boxes.size() && index >= 0)
        proto.setting.boxes[eintrag].DType = quint8(index);
    UpdateView();
}

// Rows count from 1. With three entries, dragging row 1 onto the empty row 4 gives a target of 3,
// clamped to 2, so the entry becomes the last one. The empty row itself does not move.
void Tfrm_TransmitterClone::sg_BoxesRowMoved(int from, int to) {
    QList<TransmitterBox>& boxes = proto.setting.boxes;
    const int von = from - 1;
    if (von < 0 || von >= boxes.size())
        return;
    const int nach = qBound(0, to - 1, int(boxes.size()) - 1);
    boxes.move(von, nach);
    UpdateView();
    selectRow(nach + 1);
}

void Tfrm_TransmitterClone::headerMoved(int /*logical*/, int oldVisual, int newVisual) {
    QHeaderView* header = sg_Boxes->verticalHeader();
    {
        // The header itself keeps no order: the entries move and the rows show them.
        const QSignalBlocker sperre(header);
        // Moves the section back with signals blocked, as this move would otherwise call
        // headerMoved again. Because the order is restored each time, visual positions equal entry
        // positions: a drag from 0 to 2 becomes rows 1 to 3.
        header->moveSection(newVisual, oldVisual);
    }
    sg_BoxesRowMoved(oldVisual + 1, newVisual + 1);
}

void Tfrm_TransmitterClone::btn_SaveSettingsClick() {
    speichern(
        "btn_SaveSettings", QStringLiteral("Transmitter (*.trans)"), QStringLiteral(".trans"),
        [this](QIODevice& f) { return TransmitterDatei::SaveSettingsXML(f, proto.setting, proto.range100); });
}

void Tfrm_TransmitterClone::btn_LoadSettingsClick() {
    laden("btn_LoadSettings", QStringLiteral("Transmitter (*.trans)"), [this](QIODevice& f, QString* fehler) {
        return TransmitterDatei::LoadSettingsXML(f, proto.setting, fehler);
    });
    // Also when nothing was read.
    UpdateView();
}

void Tfrm_TransmitterClone::btn_SaveRGLClick() {
    speichern("btn_SaveRGL", QStringLiteral("Receiver Geräte List (*.rgl)"), QStringLiteral(".rgl"),
              [this](QIODevice& f) { return TransmitterDatei::SaveRGL(f, proto.setting); });
}

// Redraws only when laden returns true; a cancelled dialog leaves the view alone.
void Tfrm_TransmitterClone::btn_LoadRGLClick() {
    if (laden("btn_LoadRGL", QStringLiteral("Receiver Geräte Liste (*.rgl)"),
              [this](QIODevice& f, QString* fehler) {
                  return TransmitterDatei::LoadRGL(f, proto.setting, fehler);
              }))
        UpdateView();
}

void Tfrm_TransmitterClone::speichern(const char* titel, const QString& filter, const QString& endung,
                                      const std::function<bool(QIODevice&)>& schreiber) {
    const QString vorschlag = frm_main ? QFileInfo(frm_main->last_device_filename).fileName() : QString();
    QString datei = Dialogs::saveFileName(SprachtextHolen(QString::fromLatin1(titel)), programFolder(),
                                          filter, vorschlag);
    if (datei.isEmpty())
        return;
    datei = mitEndung(datei, endung);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || !schreiber(f) || !f.commit())
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_clone_speichern_fehler")) + " " + datei + "\n" +
                       f.errorString());
}

// Returns false only when the dialog was cancelled or the file does not exist. A file that fails
// to open or read is reported and still gives true, so the caller redraws whatever the reader has
// already changed.
bool Tfrm_TransmitterClone::laden(const char* titel, const QString& filter,
                                  const std::function<bool(QIODevice&, QString*)>& leser) {
    const QString datei =
        Dialogs::openFileName(SprachtextHolen(QString::fromLatin1(titel)), programFolder(), filter);
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return false;
    QFile f(datei);
    QString fehler;
    if (!f.open(QIODevice::ReadOnly))
        fehler = f.errorString();
    else if (!leser(f, &fehler) && fehler.isEmpty())
        fehler = f.errorString();
    if (!fehler.isEmpty())
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_clone_lesen_fehler")) + " " + datei + "\n" +
                       fehler);
    return true;
}

// The grid takes the wheel while it has the focus; elsewhere in the window the wheel moves
// its selection by one row.
void Tfrm_TransmitterClone::wheelEvent(QWheelEvent* event) {
    // During a transfer the grid is disabled, and the wheel must not change the selection either.
    if (!sg_Boxes->isEnabled()) {
        event->accept();
        return;
    }
    // Only the direction counts: wheel up selects the row above, wheel down the one below, and a
    // purely horizontal turn has y = 0 and does nothing.
    const int schritt = event->angleDelta().y() > 0 ? -1 : event->angleDelta().y() < 0 ? 1 : 0;
    if (schritt != 0)
        selectRow(selectedRow() + schritt);
    event->accept();
}

bool Tfrm_TransmitterClone::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg_Boxes->viewport() && event->type() == QEvent::Wheel && !sg_Boxes->hasFocus()) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true keeps the table from scrolling as well; with the focus in the grid the
        // event goes on to the table.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Counterpart of FormShow, which hid the main window. The configuration in proto.setting is left
// alone and is there at the next opening.
void Tfrm_TransmitterClone::schliessen() {
    proto.unlock();
    cp_Port->close();
    btn_ComPort->setText(QStringLiteral("NO COM"));
    if (frm_main)
        frm_main->show();
}

void Tfrm_TransmitterClone::btn_CloseClick() {
    // QDialog answers close() by calling reject() while it is visible, so this way also passes
    // through schliessen.
    close();
}

// Escape ends here as well as btn_Close: the main window never stays hidden.
void Tfrm_TransmitterClone::reject() {
    // The main window is shown before this one hides, so there is no moment with neither on the
    // screen.
    schliessen();
    QDialog::reject();
}

/*
 * Offers the given ports in a list, with a line for a typed path, and hands back one path as text.
 * chosenPath() alone decides between the two; updateOk() uses it to enable the Ok button and
 * choose() to get the result. installPortChooser() registers choose() with ComPort, so a window is
 * created only when a port is asked for.
 */
#include "platform/ui/portchooser.h"

#include "platform/comport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PortChooser::PortChooser(const QList<QSerialPortInfo>& ports, QWidget* parent) : QDialog(parent) {
    setObjectName("PortChooser");
    setWindowTitle(tr("Serial port"));

    lstPorts = new QListWidget(this);
    lstPorts->setObjectName("lstPorts");
    for (const QSerialPortInfo& info : ports) {
        QString text = info.systemLocation();
        if (!info.description().isEmpty())
            text += " - " + info.description();
        // Given the list as its parent, the item adds itself to it and is owned by it.
        auto* item = new QListWidgetItem(text, lstPorts);
        // The path is kept apart from the shown text, which may carry a description as well.
        item->setData(Qt::UserRole, info.systemLocation());
    }
    ePfad = new QLineEdit(this);
    ePfad->setObjectName("ePfad");
    ePfad->setPlaceholderText("/dev/ttyUSB0");
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("buttons");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Serial ports"), this));
    layout->addWidget(lstPorts);
    layout->addWidget(new QLabel(tr("or device path"), this));
    layout->addWidget(ePfad);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstPorts, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lstPorts, &QListWidget::currentRowChanged, this, &PortChooser::updateOk);
    connect(ePfad, &QLineEdit::textChanged, this, &PortChooser::updateOk);
    if (lstPorts->count() > 0)
        lstPorts->setCurrentRow(0);
    // With no ports there is no row to select and no signal comes, so the button is set here
    // directly.
    updateOk();
}

QString PortChooser::chosenPath() const {
    // Blanks alone count as nothing typed, so the selected row stays the choice.
    const QString typed = ePfad->text().trimmed();
    if (!typed.isEmpty())
        return typed;
    if (const QListWidgetItem* item = lstPorts->currentItem())
        return item->data(Qt::UserRole).toString();
    return {};
}

void PortChooser::updateOk() {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!chosenPath().isEmpty());
}

QString PortChooser::choose() {
    PortChooser chooser(QSerialPortInfo::availablePorts(), QApplication::activeWindow());
    return chooser.exec() == QDialog::Accepted ? chooser.chosenPath() : QString();
}

void installPortChooser() {
    ComPort::setChooser(&PortChooser::choose);
}

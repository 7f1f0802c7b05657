#include "platform/ui/styles.h"

#include "platform/styletable.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {
QString& current() {
    static QString name;
    return name;
}

QPalette paletteOf(const QString& name) {
    QPalette p;
    auto set = [&p](QColor window, QColor text, QColor base, QColor alternate, QColor button,
                    QColor highlight, QColor highlightedText) {
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, alternate);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, button);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Highlight, highlight);
        p.setColor(QPalette::HighlightedText, highlightedText);
        p.setColor(QPalette::ToolTipBase, base);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::PlaceholderText, text.lighter(150));
        p.setColor(QPalette::Disabled, QPalette::Text, text.darker(150));
        p.setColor(QPalette::Disabled, QPalette::WindowText, text.darker(150));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, text.darker(150));
    };
    if (name == "Iceberg Classico")
        set(QColor(0xE4, 0xEC, 0xF4), QColor(0x10, 0x20, 0x30), QColor(0xFF, 0xFF, 0xFF),
            QColor(0xEE, 0xF3, 0xF8), QColor(0xD6, 0xE2, 0xEE), QColor(0x3A, 0x6E, 0xA5), Qt::white);
    else if (name == "Cobalt XEMedia")
        set(QColor(0x1E, 0x27, 0x36), QColor(0xE6, 0xEA, 0xF0), QColor(0x14, 0x1B, 0x26),
            QColor(0x1A, 0x22, 0x30), QColor(0x2A, 0x36, 0x4A), QColor(0x2F, 0x6F, 0xD0), Qt::white);
    return p;
}
} // namespace

bool applyStyle(const QString& name) {
    if (!StyleTable::exists(name))
        return false;
    if (name == "Windows") {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(paletteOf(name));
    }
    current() = name;
    return true;
}

QString currentStyleName() { return current(); }

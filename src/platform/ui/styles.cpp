/*
 * Switches the whole program to a named style: the name is checked against the style table, the
 * Fusion style is set, then a palette, and last the name is remembered. The styles differ only in
 * their palette, which paletteOf() builds from seven colours a row; "Windows" takes Fusion's own
 * instead.
 */
#include "platform/ui/styles.h"

#include "platform/styletable.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {
// Empty until applyStyle() has succeeded once.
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
        // A colour set without a group goes to all groups, the disabled one included, so these
        // three lines must follow the general ones or be overwritten. darker(150) divides the
        // brightness by 1.5.
        p.setColor(QPalette::Disabled, QPalette::Text, text.darker(150));
        p.setColor(QPalette::Disabled, QPalette::WindowText, text.darker(150));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, text.darker(150));
    };
    struct Colours {
        const char* name;
        QRgb window, text, base, alternate, button, highlight;
    };
    // The names must match the style table's spelling; a style with no row here keeps the default
    // palette. 0xECE6F2 is red 236, green 230, blue 242, and QColor makes it opaque.
    static const Colours table[] = {
        {"Amethyst Kamri", 0xECE6F2, 0x2A1E36, 0xFFFFFF, 0xF4EFF8, 0xDCD0E8, 0x7A4FA3},
        {"Aqua Light Slate", 0xE3EEF0, 0x1C2B30, 0xFFFFFF, 0xEEF5F6, 0xCFE0E4, 0x2F8C9A},
        {"Cobalt XEMedia", 0x1E2736, 0xE6EAF0, 0x141B26, 0x1A2230, 0x2A364A, 0x2F6FD0},
        {"Emerald Light Slate", 0xE4EFE8, 0x1B2E22, 0xFFFFFF, 0xEEF6F1, 0xD0E4D7, 0x2E8B57},
        {"Iceberg Classico", 0xE4ECF4, 0x102030, 0xFFFFFF, 0xEEF3F8, 0xD6E2EE, 0x3A6EA5},
        {"Lavender Classico", 0xEEEAF6, 0x28223A, 0xFFFFFF, 0xF5F2FA, 0xDDD6EE, 0x6A5ACD},
        {"Sky", 0xE8F2FC, 0x0F2440, 0xFFFFFF, 0xF1F7FD, 0xD3E5F8, 0x1E88E5},
    };
    for (const Colours& c : table)
        if (name == QLatin1String(c.name))
            set(QColor(c.window), QColor(c.text), QColor(c.base), QColor(c.alternate), QColor(c.button),
                QColor(c.highlight), Qt::white);
    return p;
}
} // namespace

bool applyStyle(const QString& name) {
    if (!StyleTable::exists(name))
        return false;
    if (name == "Windows") {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // Read after setStyle, so the palette is that of the style just set.
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(paletteOf(name));
    }
    current() = name;
    return true;
}

QString currentStyleName() { return current(); }

#pragma once
#include <array>

class QLabel;
class QWidget;

// The seven pictures of the PC's battery band, lying on top of each other in one small
// widget; at most one of them is visible.
struct Batteriebilder {
    QWidget* stapel = nullptr;
    // iBatterie_81_100 for band 1 up to iBatterie_kritisch for band 7.
    std::array<QLabel*, 7> bilder{};

    static Batteriebilder erzeugen(QWidget* parent);
    // Hides all and shows the one of the band; band 0 (or any other) shows none.
    static void zeigen(const std::array<QLabel*, 7>& bilder, int band);
};

/*
 * Fills and resets the list of reserve channel entries from one template entry,
 * standardReservekanal. The functions that rebuild the list append each new entry first and then
 * pass its index to StandardReservekanalAnlegen or RK_Bild_setzen, since both look the entry up in
 * the list and quietly ignore an index outside it. Template values are copied at that moment, so a
 * later change to the template reaches existing entries only through another such call.
 */
#include "app/showdocument.h"

ShowDocument::ShowDocument() {
    // The built-in template, used until the settings file names another.
    standardReservekanal.EName = "R";
    standardReservekanal.EBeschreibung = "Reserve";
    standardReservekanal.EImageOn = "img\\Button1.png";
    standardReservekanal.EImageOff = "img\\Button2.png";
    standardReservekanal.EIcon = "img\\icon1.png";
    standardReservekanal.EFunktion = 1;
    standardReservekanal.EBox = 1;
    standardReservekanal.EKanal = 1;
}

ShowDocument::~ShowDocument() = default;

// Two neighbouring entries share a group number: 80 and 81 give "Gr. 1", 82 and 83 "Gr. 2", and
// 119 gives (119 - 80) / 2 + 1 = 20.
QString ShowDocument::gruppenName(int index) {
    return "Gr. " + QString::number((index - kReserveButtons) / 2 + 1);
}

// Unused means function 0 and both texts "-"; a name alone is enough to keep an entry from being
// overwritten in ReservekanaeleNachLaden.
bool ShowDocument::isReservekanal(const TReservekanal& entry) {
    return entry.EFunktion != 0 || entry.EName != "-" || entry.EBeschreibung != "-";
}

void ShowDocument::RK_Bild_setzen(int index) {
    if (index < 0 || index >= int(reservekanaele.size()))
        return;
    TReservekanal& e = *reservekanaele[index];
    if (index >= kReserveButtons) {
        const bool activate = index % 2 == 1;
        e.EImageOn = activate ? "img\\Button15.png" : "img\\Button17.png";
        e.EImageOff = activate ? "img\\Button9.png" : "img\\Button11.png";
        e.EIcon = activate ? "img\\icon1.png" : "img\\icon2.png";
    } else {
        e.EImageOn = standardReservekanal.EImageOn;
        e.EImageOff = standardReservekanal.EImageOff;
        e.EIcon = standardReservekanal.EIcon;
    }
}

void ShowDocument::StandardReservekanalAnlegen(int index) {
    if (index < 0 || index >= int(reservekanaele.size()))
        return;
    TReservekanal& e = *reservekanaele[index];
    const TReservekanal& t = standardReservekanal;
    if (index >= kReserveButtons) {
        e.EName = gruppenName(index);
        e.EBeschreibung = "-";
    } else {
        e.EName = t.EName + " " + QString::number(index + 1);
        e.EBeschreibung = t.EBeschreibung;
    }
    // From 70 on the template's function is not taken over: with the built-in template entry 70 is
    // named "R 71" but has function 0.
    if (index >= 70) {
        e.EFunktion = 0;
    } else {
        e.EFunktion = t.EFunktion;
        switch (t.EFunktion) {
        case 1:
            e.EBox = t.EBox;
            // The template's own channel is not used: entries 0 to 69 take channels 1 to 70, all
            // on the template's box.
            e.EKanal = index + 1;
            break;
        case 2:
            e.ESeqStartzeile = t.ESeqStartzeile;
            e.ESeqEndzeile = t.ESeqEndzeile;
            e.ESeqStartzeit = t.ESeqStartzeit;
            e.ESeqEndzeit = t.ESeqEndzeit;
            e.ESeqDauer = t.ESeqDauer;
            break;
        case 3:
        case 4:
            e.EArtGruppe = t.EArtGruppe;
            e.EDeactGruppe = t.EDeactGruppe;
            break;
        default:
            break;
        }
    }
    RK_Bild_setzen(index);
}

void ShowDocument::ReservekanaeleNeuAnlegen() {
    // The picture paths have to be converted before the loop, because RK_Bild_setzen copies them
    // into the entries.
    standardReservekanal.EImageOn = bmpZuPng(standardReservekanal.EImageOn);
    standardReservekanal.EImageOff = bmpZuPng(standardReservekanal.EImageOff);
    standardReservekanal.EIcon = bmpZuPng(standardReservekanal.EIcon);
    reservekanaele.clear();
    reservekanaele.reserve(kReserveCount);
    for (int i = 0; i < kReserveCount; ++i) {
        auto e = std::make_unique<TReservekanal>();
        e->EId = i;
        reservekanaele.push_back(std::move(e));
        if (i < 70) {
            // Entries 70 to 79 match neither branch and stay as constructed apart from EId.
            StandardReservekanalAnlegen(i);
        } else if (i >= kReserveButtons) {
            reservekanaele[i]->EName = gruppenName(i);
            reservekanaele[i]->EBeschreibung = "-";
            RK_Bild_setzen(i);
        }
    }
}

void ShowDocument::ReservekanaeleOhneBegleitdatei() {
    reservekanaele.clear();
    reservekanaele.reserve(kReserveCount);
    for (int i = 0; i < kReserveCount; ++i) {
        auto e = std::make_unique<TReservekanal>();
        e->EId = i;
        reservekanaele.push_back(std::move(e));
        StandardReservekanalAnlegen(i);
    }
}

void ShowDocument::ReservekanaeleNachLaden() {
    for (int i = 0; i < 70 && i < int(reservekanaele.size()); ++i)
        if (!isReservekanal(*reservekanaele[i]))
            StandardReservekanalAnlegen(i);
}

void ShowDocument::ReservekanaeleZuruecksetzen() {
    for (int i = 0; i < int(reservekanaele.size()); ++i) {
        StandardReservekanalAnlegen(i);
        // StandardReservekanalAnlegen leaves the shortcut alone, so the reset has to clear it
        // here.
        reservekanaele[i]->EShortcut = "-";
    }
}

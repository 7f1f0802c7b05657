/*
 * Tests a cue's spacing against earlier cues of the same receiver box and finds the cue with the
 * longest effect. CheckValidity scans upward from the checked row, takes the device kind from
 * BoxConfig's box table and applies that kind's rule. Both functions only read the show table;
 * times that do not parse come back from the helpers as empty optionals and are passed over.
 */
#include "app/abstandspruefung.h"

#include "app/boxconfig.h"
#include "app/cuetableediting.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {
using Doc = ShowTableDocument;
constexpr int kRueckblickMs = 10000;
constexpr int kBlockAbstandMs = 10;
constexpr int kKopfMsProKanal = 20; // the liquid device's head moves 20 ms per channel

std::optional<int> zeit(const ShowTable& t, int row) {
    return ZuendzeitLesen(t.cell(Doc::colZeit, row).trimmed());
}

std::optional<int> effektzeit(const ShowTable& t, int row) {
    return SekundentextInMs(t.cell(Doc::colEffektzeit, row).trimmed());
}

int sekundenInMs(double seconds) {
    return int(std::lround(seconds * 1000));
}

bool deaktiviert(const ShowTable& t, int row) {
    return t.cell(Doc::colOption, row) == QLatin1String("1");
}

const TBrenner* definition(const BoxConfig& boxen, int kanal) {
    return kanal >= 1 && kanal <= 70 ? &boxen.brennerIgnitions[size_t(kanal)] : nullptr;
}
} // namespace

Abstandskonflikt CheckValidity(const ShowTable& t, const BoxConfig& boxen, double time_liquid, double time_brenner,
                               int R) {
    const Abstandskonflikt frei{R, 0};
    if (R <= 1 || R >= t.rowCount() || deaktiviert(t, R))
        return frei;
    const int B = BoxNrAusBoxKanal(t.cell(Doc::colBoxKanal, R));
    const int C = KanalNrAusBoxKanal(t.cell(Doc::colBoxKanal, R));
    const std::optional<int> T = zeit(t, R);
    if (B < 1 || !T)
        return frei;
    const int K = boxen.GeraetetypErmitteln(B);

    for (int P = R - 1; P >= 1; --P) {
        const std::optional<int> TP = zeit(t, P);
        if (!TP)
            continue;
        // Counts on rows in ascending time order: the first cue ten seconds or more back ends the
        // scan.
        if (*T - *TP >= kRueckblickMs)
            break;
        if (deaktiviert(t, P) || BoxNrAusBoxKanal(t.cell(Doc::colBoxKanal, P)) != B)
            continue;
        const int CP = KanalNrAusBoxKanal(t.cell(Doc::colBoxKanal, P));
        switch (K) {
        case 1:
        case 5:
        case 20:
        case 30:
        case 60:
        case 70:
            // Channels 1-10, 11-20, ... share a block.
            if (C != CP && (CP - 1) / 10 != (C - 1) / 10)
                continue;
            // Channels 11 and 20 both give block 1, channel 10 gives block 0. A gap of 9 ms is a
            // conflict, one of exactly 10 ms is not.
            if (*T - *TP < kBlockAbstandMs)
                return {P, kBlockAbstandMs};
            continue;
        case BoxKind::Liquid:
        case BoxKind::Gas: {
            // Two different channels below 16 of the gas projector are independent.
            if (K == BoxKind::Gas && C < 16 && CP < 16 && C != CP)
                continue;
            const std::optional<int> EP = effektzeit(t, P);
            if (!EP)
                continue;
            int need = sekundenInMs(K == BoxKind::Gas ? time_brenner : time_liquid);
            if (K == BoxKind::Liquid) {
                const TBrenner* d = definition(boxen, C);
                const TBrenner* dp = definition(boxen, CP);
                // With time_liquid 0.5, a cue starting at head channel 12 after one that ended at
                // 5 needs 500 + 7 * 20 = 640 ms.
                need += std::abs((d ? d->anfangskanal : 0) - (dp ? dp->endkanal : 0)) * kKopfMsProKanal;
            }
            // The pause counts from the end of the earlier effect, while the reported gap runs
            // from start to start: an effect of 1000 ms and a need of 640 give 1640.
            if (*T - (*TP + *EP) < need)
                return {P, *EP + need};
            continue;
        }
        default:
            continue;
        }
    }
    return frei;
}

int GroessteEffektzeitZeile(const ShowTable& t) {
    int best = -1;
    // Below zero, so an effect time of 0 ms still counts as one.
    int bestMs = -1;
    for (int row = 1; row <= t.rowCount() - 2; ++row) {
        const std::optional<int> ms = effektzeit(t, row);
        if (ms && *ms > bestMs) {
            best = row;
            bestMs = *ms;
        }
    }
    return best;
}

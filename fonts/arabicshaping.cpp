/*
 * Turns Arabic text into presentation-form code points and reorders a shaped sequence for
 * right-to-left display. shape() works in two passes: first a joining analysis marks whether each
 * character joins its previous and next neighbours, skipping transparent characters; then each
 * letter is mapped to its positional form through presentationForms(), a table built once from the
 * framework's decomposition data. Lam followed by an alef becomes one ligature and the alef is
 * dropped, the joiners U+200C and U+200D are dropped after they have shaped their neighbours, and
 * characters outside the Arabic block are mirrored. reorderForDisplay walks the result from the
 * end so that Arabic letters come out reversed.
 */
#include "fonts/arabicshaping.h"

#include <QChar>
#include <QHash>

namespace arabicshaping {

namespace {

// The values index Forms::form and the maksura table in shape(), so this order must match both.
enum Form
{
    Isolated = 0,
    Final = 1,
    Initial = 2,
    Medial = 3
};

struct Forms
{
    uint32_t form[4] = {0, 0, 0, 0}; // isolated, final, initial, medial; 0 = none
};

// Presentation forms of the Arabic block, read from the framework's copy of
// the character database: every one-character <isolated>/<final>/<initial>/
// <medial> decomposition in the presentation-form blocks.
const QHash<uint32_t, Forms> &presentationForms()
{
    // Built on the first call only; a function-local static is initialized once, even when several
    // threads call at the same time.
    static const QHash<uint32_t, Forms> table = [] {
        QHash<uint32_t, Forms> forms;
        auto scan = [&forms](uint32_t first, uint32_t last) {
            for (uint32_t cp = first; cp <= last; ++cp) {
                // The continue in the default case skips to the next code point, so only
                // characters with one of the four positional tags are kept.
                int form = -1;
                switch (QChar::decompositionTag(cp)) {
                case QChar::Isolated:
                    form = Isolated;
                    break;
                case QChar::Final:
                    form = Final;
                    break;
                case QChar::Initial:
                    form = Initial;
                    break;
                case QChar::Medial:
                    form = Medial;
                    break;
                default:
                    continue;
                }
                const QString base = QChar::decomposition(cp);
                if (base.size() != 1) continue; // ligatures are made by rule, not looked up
                const uint32_t b = base.at(0).unicode();
                // Only letters of the Arabic block get entries; shape() looks up only that block
                // anyway.
                if (b < 0x0600 || b > 0x06FF) continue;
                Forms &entry = forms[b];
                // The first code point found for a base and form is kept; a later duplicate does
                // not replace it.
                if (entry.form[form] == 0) entry.form[form] = cp;
            }
        };
        // Arabic Presentation Forms-A, then Presentation Forms-B below.
        scan(0xFB50, 0xFDFF);
        scan(0xFE70, 0xFEFF);
        return forms;
    }();
    return table;
}

bool isNonSpacingMark(uint32_t cp)
{
    return QChar::category(cp) == QChar::Mark_NonSpacing;
}

// Joining within the block the analysis covers; U+200D joins both ways.
QChar::JoiningType joiningOf(uint32_t cp)
{
    // Treated as joining both ways so letters on either side of a zero-width joiner connect,
    // although the joiner itself is dropped from the output.
    if (cp == 0x200D) return QChar::Joining_Causing;
    if (cp < 0x0600 || cp > 0x074F) return QChar::Joining_None;
    return QChar::joiningType(cp);
}

bool joinsForward(QChar::JoiningType t)
{
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing || t == QChar::Joining_Left;
}

bool joinsBackward(QChar::JoiningType t)
{
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing || t == QChar::Joining_Right;
}

bool isAlefForLigature(uint32_t cp)
{
    return cp == 0x0622 || cp == 0x0623 || cp == 0x0625 || cp == 0x0627;
}

uint32_t lamAlef(uint32_t alef, bool joinedBefore)
{
    // Plain alef U+0627 keeps the default; the other three alefs pick their own ligature. The form
    // after a joined lam is the next code point, e.g. U+0627 after a joining letter gives 0xFEFC.
    uint32_t isolated = 0xFEFB;
    switch (alef) {
    case 0x0622:
        isolated = 0xFEF5;
        break;
    case 0x0623:
        isolated = 0xFEF7;
        break;
    case 0x0625:
        isolated = 0xFEF9;
        break;
    default:
        break;
    }
    return joinedBefore ? isolated + 1 : isolated;
}

} // namespace

bool isRightToLeft(const QString &text)
{
    const QVector<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        // The first character with a strong direction decides; neutrals and numbers are skipped,
        // and a text with no strong character counts as left-to-right.
        switch (QChar::direction(cp)) {
        case QChar::DirL:
            return false;
        case QChar::DirR:
        case QChar::DirAL:
            return true;
        default:
            break;
        }
    }
    return false;
}

QVector<uint32_t> shape(const QString &text)
{
    const QVector<uint> in = text.toUcs4();
    const int n = in.size();

    // Joining analysis: does each character join to its neighbours?
    QVector<bool> joinsPrev(n, false);
    QVector<bool> joinsNext(n, false);
    // A join needs both sides to agree: this character must join backward and its neighbour
    // forward, or the reverse for the next side. Transparent characters such as vowel marks are
    // stepped over, so a mark between two letters does not break their join.
    for (int i = 0; i < n; ++i) {
        const QChar::JoiningType type = joiningOf(in[i]);
        if (type == QChar::Joining_Transparent || type == QChar::Joining_None) continue;
        int p = i - 1;
        while (p >= 0 && joiningOf(in[p]) == QChar::Joining_Transparent)
            --p;
        if (p >= 0 && joinsBackward(type) && joinsForward(joiningOf(in[p]))) joinsPrev[i] = true;
        int q = i + 1;
        while (q < n && joiningOf(in[q]) == QChar::Joining_Transparent)
            ++q;
        if (q < n && joinsForward(type) && joinsBackward(joiningOf(in[q]))) joinsNext[i] = true;
    }

    const QHash<uint32_t, Forms> &forms = presentationForms();
    QVector<uint32_t> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const uint32_t cp = in[i];
        // The joiners have already affected joinsPrev and joinsNext through joiningOf, so they are
        // not drawn.
        if (cp == 0x200C || cp == 0x200D) continue;
        if (cp < 0x0600 || cp > 0x06FF) {
            // mirroredChar returns the character itself when it has no mirror, so only paired
            // characters such as '(' and ')' change.
            const uint32_t mirrored = QChar::mirroredChar(cp);
            out.append(mirrored);
            continue;
        }
        // The lam looks past non-spacing marks for an alef; the ligature's form follows whether
        // the lam joins its previous letter.
        if (cp == 0x0644) {
            int q = i + 1;
            while (q < n && isNonSpacingMark(in[q]))
                ++q;
            if (q < n && isAlefForLigature(in[q])) {
                out.append(lamAlef(in[q], joinsPrev[i]));
                continue;
            }
        }
        if (isAlefForLigature(cp)) {
            int p = i - 1;
            while (p >= 0 && isNonSpacingMark(in[p]))
                --p;
            // This alef already went out as part of the ligature emitted at the lam.
            if (p >= 0 && in[p] == 0x0644) continue; // drawn by the ligature
        }
        // For example, a dual-joining letter between two joining letters takes Medial; the same
        // letter at the start of a word before a joining letter takes Initial.
        const Form form =
            joinsPrev[i] ? (joinsNext[i] ? Medial : Final) : (joinsNext[i] ? Initial : Isolated);
        if (cp == 0x0649) {
            // Alef maksura takes its presentation form even when it stands alone.
            static const uint32_t maksura[4] = {0xFEEF, 0xFEF0, 0xFBE8, 0xFBE9};
            out.append(maksura[form]);
            continue;
        }
        const auto it = forms.constFind(cp);
        if (it == forms.constEnd()) {
            out.append(cp);
            continue;
        }
        // Isolated keeps the base code point. A form the table lacks (0) also falls back to the
        // base, so the character is still drawn.
        const uint32_t shaped = form == Isolated ? cp : it->form[form];
        out.append(shaped != 0 ? shaped : cp);
    }
    return out;
}

QVector<uint32_t> reorderForDisplay(const QVector<uint32_t> &sequence)
{
    return reorderForDisplay(sequence, sequence);
}

QVector<uint32_t> reorderForDisplay(const QVector<uint32_t> &sequence, const QVector<uint32_t> &classOf)
{
    QVector<uint32_t> out;
    out.reserve(sequence.size());
    // Characters that are not class AL collect in this pending run and are written in their own
    // order just before the next Arabic letter met going backward.
    int runEnd = sequence.size(); // the pending run is [i + 1, runEnd)
    for (int i = sequence.size() - 1; i >= 0; --i) {
        // When classOf is shorter than sequence, the character itself decides. Example: [A1, A2,
        // '1', '2', A3] with A letters of class AL gives A3, A2 after '1', '2', then A1: A3, '1',
        // '2', A2, A1.
        const uint32_t decider = i < classOf.size() ? classOf[i] : sequence[i];
        if (QChar::direction(decider) != QChar::DirAL) continue;
        for (int k = i + 1; k < runEnd; ++k)
            out.append(sequence[k]);
        out.append(sequence[i]);
        runEnd = i;
    }
    // Characters before the first Arabic letter come last, in their own order.
    for (int k = 0; k < runEnd; ++k)
        out.append(sequence[k]);
    return out;
}

} // namespace arabicshaping

#include "model/AmbleInput.h"

#include "model/SettingsImage.h"

#include <array>

// The tokens a field may hold: "{BS}" and "{TAB}" become characters the check
// refuses, so they are not worth finishing.
static const std::array<QString, 2> Tokens = {QStringLiteral("{CR}"), QStringLiteral("{ESC}")};

AmbleInput ambleInput(const QString &text, int limit, qsizetype cursor)
{
    // A "{" that begins a token being typed at the cursor is written out as
    // that token, then the completed text goes through the one check.
    QString completed;
    bool unfinished = false;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'{') {
            completed += text[i++];
            continue;
        }
        qsizetype best = 0;
        const QString *token = nullptr;
        for (const QString &t : Tokens) {
            qsizetype n = 0;
            while (n < t.size() && i + n < text.size() && text[i + n] == t[n])
                ++n;
            if (n > best) {
                best = n;
                token = &t;
            }
        }
        if (best < token->size()) {
            if (i + best != cursor)
                return AmbleInput::Refused;
            unfinished = true;
        }
        completed += *token;
        i += best;
    }
    AmbleCodeBuffer codes;
    if (!ambleCheck(completed, limit, AmbleCheckForm::Set, codes).ok)
        return AmbleInput::Refused;
    return unfinished ? AmbleInput::Unfinished : AmbleInput::Acceptable;
}

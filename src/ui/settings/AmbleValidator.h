#pragma once

#include "model/AmbleInput.h"

#include <QValidator>

// Lets a preamble or postamble field take only what "Msr Pre/Postamble Set"
// would send: the model's one rule (ambleInput), typed or pasted. Text the
// program puts in (a field read back longer than it may be typed) is shown as
// it is, and edits to it are taken until it is one the rule accepts.
class AmbleValidator : public QValidator {
public:
    AmbleValidator(int limit, QObject *parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString &text, int &cursor) const override
    {
        switch (ambleInput(text, m_limit, cursor)) {
        case AmbleInput::Acceptable:
            return Acceptable;
        case AmbleInput::Unfinished:
            return Intermediate;
        case AmbleInput::Refused:
            break;
        }
        return Invalid;
    }

private:
    int m_limit;
};

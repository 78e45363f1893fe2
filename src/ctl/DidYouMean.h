#pragma once

#include <QString>
#include <QStringList>

// "; did you mean \"program\"?" for a word (an option's value after "=" left
// out) two slips or fewer from one of `known`; empty when none is that close.
QString didYouMean(const QString &word, const QStringList &known);

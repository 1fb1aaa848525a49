#pragma once

#include <QString>

// Line diffs of reference texts, for failure messages a person can read.
namespace TextDiff {

// A unified diff (three lines of context) that turns `expected` into
// `actual`; empty when they are equal.
QString unified(const QString &expected, const QString &actual, const QString &expectedName,
                const QString &actualName);

} // namespace TextDiff

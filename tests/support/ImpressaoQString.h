#pragma once
// QString values in GoogleTest's failure messages as readable text in
// quotes, not as bytes. GoogleTest finds PrintTo by argument-dependent
// lookup, and QString is in the global namespace: so is this.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

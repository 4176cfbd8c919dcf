#pragma once
// How a Firebird database location reads: "host:path" or "host/port:path"
// goes to a server; anything else is a file the embedded engine opens itself.
#include <QString>

namespace qv {

// True for a file the embedded engine opens. A path may hold a ":" of its
// own, but then it starts as a path does.
inline bool FirebirdEmbutido(const QString &base) {
    const qsizetype doisPontos = base.indexOf(QLatin1Char(':'));
    return doisPontos <= 0 || base.startsWith(QLatin1Char('/')) || base.startsWith(QLatin1Char('.'));
}

} // namespace qv

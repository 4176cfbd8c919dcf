#pragma once
// Firebird: table pages that belong to no table. A process killed while it
// committed a CREATE TABLE can leave them behind; the engine then gives their
// relation id to the next table created and builds that table without its
// columns, so the rerun that creates it fails at everything that uses it. A
// backup and restore with gbak leaves them out.
#include "platform/PortaBanco.h"
#include <QString>
#include <QStringList>

namespace qv {

// The relation ids of such pages, in order; none when the query fails.
QStringList PaginasSemTabela(ConjuntoDados &SQL2);
// What to tell the user about them, naming the database and the way out.
QString AvisoPaginasSemTabela(const QStringList &ids, const QString &base);

} // namespace qv

#pragma once
// The follow-up statements the script does not contain: a Firebird column's
// nullability after a column change, a DB2 table's reorganisation after a
// change of its columns, and the recompilation of invalid Oracle triggers at
// the end of a run.
#include "platform/PortaBanco.h"
#include <QString>

namespace qv {

// The nullability change of column `coluna` of table `tabela` (both trimmed
// here). Firebird 3 and later refuse writes to their system tables, so they
// get the ALTER ... SET NOT NULL / DROP NOT NULL they understand; older
// servers get the update of the catalogue's null flag.
QString ComandoNullFlag(bool bPermiteNulo, const QString &coluna, const QString &tabela, bool firebird3OuPosterior);

// "CALL ADMIN_CMD('REORG TABLE QRX.<tabela> ALLOW READ ACCESS')".
QString ComandoReorganizacao(const QString &tabela);

// Whether the server reports an engine version of 3 or later; a failing
// query means an older server. Uses and closes `SQL2`.
bool Firebird3OuPosterior(ConjuntoDados &SQL2);

// Recompiles every invalid Oracle trigger, in the query's order; the failure
// of one recompilation is ignored, the failure of the query propagates.
void RecompilaGatilhosOracle(ConjuntoDados &SQL, ConjuntoDados &SQL2);

} // namespace qv

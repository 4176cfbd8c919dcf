#pragma once
// The executed-statement ledger GER_SQL_EXECUTADO: a keyed statement that
// succeeded is recorded once, so that its failure in a later run (it has
// already taken effect) stays out of the log. Both operations use SQL2 and
// never raise: a ledger that cannot be written or read costs a log line at
// worst, never the run.
#include "platform/Cifra.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include <QString>

namespace qv {

// Inserts the key, the sealed statement text and the client's local time;
// false on any failure (a second recording of a key fails on the primary key).
bool RegistraComandoExecutado(ConjuntoDados &SQL2, const CifraLivro &cifra, const PortaSistema &sistema,
                              const QString &GUID, const QString &Comando);

// The key as read back from the ledger, or empty when it is not recorded or
// the ledger cannot be read.
QString ComandoJaExecutado(ConjuntoDados &SQL2, const QString &GUID);

// An SQL string literal: enclosed in single quotes, each quote inside doubled.
QString LiteralSql(const QString &texto);

} // namespace qv

#pragma once
// The disk is checked before a run starts: a run that fills its disk half-way
// leaves statements done without their ledger rows, or an embedded engine
// that aborts or blocks in a commit. So the free space of the log's folder
// and, for an embedded Firebird database, of the database's file system is
// measured first, against what the run may want:
//
// - the log's folder: MargemLog. The log holds at most one line per
//   statement of the script and of its maintenance, statement and message;
//   the shipped script is about 120 KB, so even a run in which everything
//   fails with long messages stays well below it.
// - the database's file system: the database's size plus MargemBanco. An
//   update can rewrite every row of a table (each row then has its old
//   version beside the new until the engine sweeps it) and builds indexes
//   and new tables, so the file may grow by its own size; the fixed part
//   covers a small database's new tables and the engine's own work.
//
// When both are on one file system, it must hold the sum. A database through
// a server lives on the server's disk, which is the server's to watch.
#include "common/EstadoExecucao.h"
#include <QString>
#include <QtGlobal>

namespace qv {

inline constexpr qint64 MargemLog = qint64(16) << 20;
inline constexpr qint64 MargemBanco = qint64(64) << 20;

// The database file an embedded Firebird connection opens: BaseDados when the
// engine is Firebird and the location names no host ("host:path",
// "host/port:path", "inet://..."); empty for a server and for other engines.
QString ArquivoBancoEmbutido(const EstadoExecucao &e);

struct VerificacaoEspaco {
    QString Falta; // why the run must not start (free, where, wanted); empty when there is room
    QString Nota;  // what could not be measured, for the user to know; may be empty
};

// Measures the folder of `caminhoLog` and the file system of `arquivoBanco`
// (when not empty) against the margins above.
VerificacaoEspaco VerificaEspacoDisco(const QString &caminhoLog, const QString &arquivoBanco);

} // namespace qv

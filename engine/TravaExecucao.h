#pragma once
// One run at a time on a database. Two updates interleaved on one database
// fail each other's statements (deadlocks, update conflicts, duplicate keys)
// and log failures that are none. So before its first statement a run takes
// a lock that lives in the database itself: on a second connection with the
// same profile, a row with a reserved key is inserted into the ledger inside
// a transaction that never waits and is never committed. A second run's
// insert of that key meets the first one's row and is refused at once. The
// transaction is rolled back when the run ends, and by the server when the
// process dies, so nothing is left behind: no schema change, no stored row.
//
// The ledger's own statements at the top of the script (its creation and its
// primary key) fail as they fail without the lock, because both already
// exist; other rows of the ledger are neither seen nor blocked by the lock's
// uncommitted one. A database whose ledger does not exist yet, or has no
// primary key to conflict on, cannot hold the lock through a server: its run
// starts without it, says so, and takes it after the script's statements
// that make them. Of two first runs started together, the one that gets
// there second finds the lock held and stops, having run only the ledger's
// statements (they come first in a script).
//
// An embedded database file needs no row, nor a ledger: the engine keeps the
// file for the process that opened it, so the second connection alone keeps
// every other program out, through the run's reconnections too (without it,
// a second program got the file while the run reconnected, and the run's
// reconnection failed). And there a row would do harm: after an embedded run
// was killed in the middle of a ledger record, the next run's record of that
// same key waited while the lock's uncommitted row was in the ledger's
// primary key (seen on real Firebird, every time on that database: for good,
// before a record's wait was bounded; without the row the run finished).
//
// An embedded engine set to share its files with other processes (ServerMode
// Classic or SuperClassic in firebird.conf) keeps no one out that way: a
// second program opens the file at once. There the row is the lock, as
// through a server.
#include "platform/PortaBanco.h"
#include <memory>

namespace qv {

// The reserved key: no statement key of a script has this form (theirs are
// GUIDs), and the row is never committed.
inline const QString ChaveTravaExecucao = QStringLiteral("QUORVANE-TRAVA-EXECUCAO");

class TravaExecucao {
public:
    enum class Estado {
        Tomada,   // held until Solta
        SemTrava, // this database or engine cannot hold it: the run may go on, Motivo says why
        Ocupada,  // another run holds it: the run must not start
    };

    TravaExecucao() = default;
    TravaExecucao(const TravaExecucao &) = delete;
    TravaExecucao &operator=(const TravaExecucao &) = delete;
    ~TravaExecucao() { Solta(); }

    // Takes the lock for a run on the database `principal` is connected to,
    // with the row unless it is an embedded file that the engine keeps for
    // this process alone (`arquivoEmbutido`: ArquivoSoDesteProcesso). Raises
    // Erro when it can be neither taken nor found held (a second connection
    // that does not open, a ledger that refuses the row for another reason):
    // the run must not start then either.
    Estado Toma(ConexaoBanco &principal, bool arquivoEmbutido = false);
    // Toma again, once the run's script has made the ledger (AguardaOLivro),
    // with the row: what would keep the run from starting (a second
    // connection that does not open, ...) leaves it without the lock now,
    // Estado::SemTrava, and Motivo says why.
    Estado TomaDepoisDoLivro(ConexaoBanco &principal);
    // Why the run goes without the lock (Estado::SemTrava).
    const QString &Motivo() const { return motivo_; }
    // Estado::SemTrava for want of the ledger or of its primary key: Toma can
    // succeed once the run's script has made them.
    bool AguardaOLivro() const { return aguardaLivro_; }
    // The lock's connection while the lock is held, else null: it still
    // reads the database after the run has closed its own connection.
    ConexaoBanco *Conexao() { return conexao_.get(); }
    // Rolls the lock's transaction back and closes its connection.
    void Solta();

private:
    std::unique_ptr<ConexaoBanco> conexao_;
    QString motivo_;
    bool aguardaLivro_ = false;
};

} // namespace qv

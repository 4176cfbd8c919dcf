#pragma once
// The executed-statement ledger GER_SQL_EXECUTADO: a keyed statement that
// succeeded is recorded once, so that its failure in a later run (it has
// already taken effect) stays out of the log. A recording or a look-up that
// fails never raises: a ledger that cannot be written or read costs a log
// line at worst, never the run.
//
// Every statement the program sends to the table is written here: the
// records and look-ups, the catalogue check, the key count `verifica`
// prints and the run lock's row (TravaExecucao).
//
// A run records hundreds of statements, so the insert is prepared once per
// connection and kept (the cipher, too, does its key work once a run). A
// kept insert holds the ledger table in use: the runner releases it (Solta)
// before anything that may drop or alter the table, and on every
// reconnection.
#include "engine/LeitorScript.h"
#include "platform/Cifra.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace qv {

enum class ResultadoRegistro {
    Registrado,   // the row was written
    JaRegistrado, // the key was already recorded: the statement ran in an earlier run
    Falhou,       // anything else (lost connection, full disk, no ledger table, the cipher)
};

class LivroExecucao {
public:
    // The insert runs on a dataset of its own on `conexao`; look-ups after a
    // failed insert use SQL2.
    LivroExecucao(ConexaoBanco &conexao, ConjuntoDados &SQL2, const CifraLivro &cifra, const PortaSistema &sistema);
    LivroExecucao(const LivroExecucao &) = delete;
    LivroExecucao &operator=(const LivroExecucao &) = delete;

    // Inserts the key, `Comando` enciphered (the statement text exactly as
    // it was executed) and the client's local time. A failure, the cipher's
    // included, releases the kept insert (the adapter's transaction of a
    // failed execution ends with it).
    ResultadoRegistro RegistraComandoExecutado(const QString &GUID, const QString &Comando);
    // The engine's words for the last record that failed.
    const QString &MotivoDaFalha() const { return motivo_; }
    // Whether that failure was the database's lack of room (ErroSemEspaco).
    bool FaltouEspaco() const { return faltouEspaco_; }
    // Releases the kept insert (the next record prepares it again).
    void Solta();

private:
    ConjuntoDados &SQL2_;
    const CifraLivro &cifra_;
    const PortaSistema &sistema_;
    std::unique_ptr<ConjuntoDados> insercao_;
    QString motivo_;
    bool faltouEspaco_ = false;
};

// Whether a statement text may drop or alter the ledger table, so that the
// kept insert must be released first: it names the table, or it is an
// EXECUTE (a block, a procedure, a dynamic statement) that may reach it
// unseen. Routine bodies and routine calls are the runner's to release for.
bool PodeMexerNoLivro(const QString &texto);

// Whether a keyed statement and its ledger record can commit as one on the
// engine `motor` (a routine body as the engine receives it): a statement or
// a routine body that leaves the ledger alone (PodeMexerNoLivro); on Oracle
// only INSERT, UPDATE, DELETE and MERGE, as its DDL commits by itself; on SQL
// Server none of the statements it refuses inside a transaction (databases,
// backups, full-text catalogues). A routine call runs as it is: what the
// routine does is not seen.
bool RegistroNaMesmaTransacao(int motor, TipoComando tipo, const QString &texto);

// The key as read back from the ledger, or empty when it is not recorded or
// the ledger cannot be read.
QString ComandoJaExecutado(ConjuntoDados &SQL2, const QString &GUID);

// How many of `chaves` the ledger holds, read on SQL2. Raises when the
// ledger cannot be read.
int ChavesRegistradas(ConjuntoDados &SQL2, const QSet<QString> &chaves);

// The run lock (TravaExecucao) is a row of the ledger under a reserved key:
// no statement key of a script has this form (theirs are GUIDs), and the
// row is never committed.
inline const QString ChaveTravaExecucao = QStringLiteral("QUORVANE-TRAVA-EXECUCAO");
// The ledger's name, for the messages that name it to the user.
inline constexpr QLatin1String NomeDoLivro("GER_SQL_EXECUTADO");
// The statement that removes a committed row with the reserved key, for the
// message that tells the user to run it.
QString ComandoQueApagaATrava();
// Whether the ledger holds the lock's row committed (only one written by
// hand can be: uncommitted rows of others are not read). Raises Erro when
// the ledger cannot be read, as before the script has made it.
bool LinhaDaTravaGravada(ConexaoBanco &conexao);
// Inserts the lock's row in the held transaction of `conexao`
// (ExecutaRetido): false on an engine that holds none. Raises what the
// insert raises.
bool InsereLinhaDaTrava(ConexaoBanco &conexao);

// False when the catalogue of engine `motor` shows that nothing in the
// ledger refuses a second row with the same key yet (no unique index on it:
// its primary key is still to come), so that a lock that needs one is not
// tried on a connection of its own for nothing. True when there is one, and
// wherever the catalogue cannot say (other engines, a failed read): the
// lock's own two rows then decide.
bool LivroPodeRecusarChaveRepetida(int motor, ConjuntoDados &SQL2);

// Whether the ledger GER_SQL_EXECUTADO can take the records of a run. A
// ledger that cannot (a column missing, a key column too short for the
// script's keys, a view in the table's place) fails every record in silence:
// the run would end as if all were well, and the next run would log as
// failures the statements that had already taken effect. So the run looks
// at it before its first keyed statement, in the engine's catalogue, and
// goes no further when it will not do.
struct ConferenciaLivro {
    bool Existe = false; // the catalogue shows the ledger (false also when it cannot be read)
    QString Problema;    // why it cannot take a record, naming it and what to do; empty when it can
};

// Reads the ledger's columns from the catalogue of engine `motor` on SQL2.
// `script` is the assembled script: its longest key is what GUID_SQL must
// hold. A catalogue that cannot be read finds nothing to say.
ConferenciaLivro ConfereLivro(int motor, ConjuntoDados &SQL2, const QStringList &script);

// The same once the script's statements that make the ledger have run: a
// ledger still missing is a cause too (its statements are marked TRY, so
// their failures were not logged). Empty when the ledger can take records.
QString ConfereLivroFeitoPeloScript(int motor, ConjuntoDados &SQL2, const QStringList &script);

// The catalogue query of each engine: one row per column of the ledger
// (COLUNA, TAMANHO the character length or NULL, VISAO 1 for a view), one
// row with a NULL COLUNA for a relation without columns, none without it.
QString ConsultaColunasLivro(int motor);

} // namespace qv

#pragma once
// Calls to the Firebird client on the attachment Qt's driver opened, for what
// the driver cannot do: commit errors it would lose, a transaction that does
// not wait, a statement kept prepared without the driver's per-execution
// overhead (its failed cursor close on every insert, a text blob and a
// transaction object per call), and selects that share one transaction
// where the driver starts and commits one for each.
#include "PortaBanco.h"
#include <QByteArray>
#include <QSqlDatabase>
#include <QVariant>
#include <ibase.h>
#include <utility>
#include <vector>

namespace qv {

// The attachment handle of an open Firebird connection of Qt's driver.
isc_db_handle HandleFirebird(QSqlDatabase &banco);
// Whether a status vector holds this error code.
bool StatusContem(const ISC_STATUS *status, ISC_STATUS codigo);
// The client's words for a status vector, its lines joined by " - ".
QString MensagemFirebird(const ISC_STATUS *status);
// The kind of failure a status vector holds, by its codes: an I/O error whose
// system error is a full disk, a quota or a file at its size limit; a network
// error, a lost attachment or a database shut down; a lock conflict.
TipoFalhaBanco TipoFalhaFirebird(const ISC_STATUS *status);
// Raises the failure a status vector holds: a key already stored (a unique or
// primary key violation) as ErroChaveDuplicada, anything else as its kind.
[[noreturn]] void LancaFalhaFirebird(const ISC_STATUS *status);
// Whether the engine behind an attachment keeps its database files for its
// own process (the embedded engine in its default mode, "Super"), rather than
// sharing them with other processes through its lock folder ("Classic",
// "SuperClassic": ServerMode in firebird.conf). False when it cannot say.
bool FirebirdGuardaOArquivo(isc_db_handle banco);
// Rolls a transaction back, if there is one, and forgets it.
void DesfazFirebird(isc_tr_handle &tr);

// Firebird checks some schema changes only when their transaction commits
// (a column made NOT NULL while it holds NULLs). Qt's own commit forgets the
// transaction when that commit fails: the failure is lost and the dangling
// transaction blocks the table. So statements without parameters run here
// in a transaction of our own, whose commit error is reported and which is
// rolled back when anything fails.
// Returns false for a statement that returns values (a select, a procedure
// with outputs): those take the ordinary path.
// With `conjunta`, a transaction IniciaConjuntaFirebird opened, the statement
// runs in it instead and nothing is committed; a failure is undone alone and
// leaves the transaction open.
bool ExecutaFirebird(QSqlDatabase &banco, const QString &texto, isc_tr_handle *conjunta = nullptr);
// Starts the transaction that several statements join and commit at once:
// read committed, as the connection profile asks, waiting for a row another
// transaction holds at most SegundosEsperaMantido.
void IniciaConjuntaFirebird(isc_db_handle banco, isc_tr_handle &tr);
// Commits it; when the commit is refused, rolls it back and raises the
// refusal. Either way the handle is left empty.
void ConfirmaFirebird(isc_tr_handle &tr);
// Executes `texto` in the transaction `tr`, started first when there is none:
// read committed, never waiting for a lock another transaction holds (a key
// another holds, committed or not, raises ErroChaveDuplicada). The
// transaction stays open, uncommitted, for DesfazFirebird.
void ExecutaRetidoFirebird(isc_db_handle banco, isc_tr_handle &tr, const QString &texto);

// Seconds the kept statement's transaction waits for a row another
// transaction holds before it gives up. Within a run nothing else writes the
// ledger, so a wait means a transaction left behind by a run that was cut off;
// the engine was seen to let such a wait last for good.
inline constexpr int SegundosEsperaMantido = 10;

// One statement without result rows (an insert, update or delete), prepared
// on its first execution and executed again with new parameter values. Each
// execution runs in a transaction of its own, committed at once, as Qt's
// driver runs a query: write, concurrency (snapshot), waiting for locks, but
// at most SegundosEsperaMantido; or in a transaction it is given, which it
// leaves to its owner to commit. The statement holds its tables in use until
// it goes: it must go before its attachment does.
class ComandoMantidoFirebird {
public:
    // `texto` with ":NAME" parameters, which are bound by name.
    ComandoMantidoFirebird(isc_db_handle banco, const QString &texto);
    ~ComandoMantidoFirebird();
    ComandoMantidoFirebird(const ComandoMantidoFirebird &) = delete;
    ComandoMantidoFirebird &operator=(const ComandoMantidoFirebird &) = delete;

    // Whether the statement can be executed here: false for a statement with
    // result rows or with a parameter of a type this binding does not carry
    // (only text, text or binary blobs and timestamps), which then has to
    // take Qt's path. Prepares the statement on its first call; raises the
    // engine's error when the text does not prepare.
    bool Suportado();
    // Executes with these values (a missing or null value binds NULL);
    // raises the engine's error: ErroChaveDuplicada for a key already stored,
    // and for one another transaction still held when the wait ran out.
    // After a failure the statement is no longer to be used. With
    // `conjunta`, an open transaction of IniciaConjuntaFirebird, it runs in
    // that one, uncommitted; a failure is undone alone and leaves it open.
    void Executa(const std::vector<std::pair<QString, QVariant>> &parametros, isc_tr_handle *conjunta = nullptr);

private:
    void Prepara(isc_tr_handle &tr);
    void Vincula(isc_tr_handle &tr, const std::vector<std::pair<QString, QVariant>> &parametros);

    isc_db_handle banco_;
    QByteArray sql_;             // the text with each parameter as "?"
    std::vector<QString> nomes_; // the parameters' names, in order
    isc_stmt_handle comando_ = 0;
    bool preparado_ = false;
    bool suportado_ = false;
    QByteArray sqlda_;                // the XSQLDA of the parameters
    std::vector<ISC_SHORT> tipos_;    // each parameter's type as described
    std::vector<QByteArray> valores_; // each parameter's data
    std::vector<ISC_SHORT> nulos_;
};

// Starts, when none is open, the transaction the program's own reads share on
// one attachment: read only, read committed (each read sees every commit
// made before it, the run's own schema changes among them), never waiting
// for a row another transaction holds (it reads the last committed version).
void IniciaLeituraFirebird(isc_db_handle banco, isc_tr_handle &tr);
// Ends it, if there is one, and forgets it.
void EncerraLeituraFirebird(isc_tr_handle &tr);

// A query whose rows the client fetches here, in a transaction its caller
// owns, each value of the type and form Qt's Firebird driver gives it. The
// statement holds its tables in use until it goes: after its last row, or
// with the query.
class ConsultaFirebird {
public:
    explicit ConsultaFirebird(isc_db_handle banco);
    ~ConsultaFirebird();
    ConsultaFirebird(const ConsultaFirebird &) = delete;
    ConsultaFirebird &operator=(const ConsultaFirebird &) = delete;

    // Prepares and runs `texto` in `tr` and stands on its first row. False,
    // with nothing run, for a statement that is not a plain select or that
    // returns a large object or an array: it then takes Qt's path. Raises
    // the engine's error.
    bool Abre(isc_tr_handle &tr, const QString &texto);
    bool TemLinha() const { return !linha_.empty(); }
    void Proxima();
    int Colunas() const { return int(nomes_.size()); }
    // A column's index by its name, ignoring case; -1 when there is none.
    int IndiceDe(const QString &nome) const;
    // A value of the current row.
    const QVariant &Valor(int indice) const { return linha_[size_t(indice)]; }

private:
    void Solta();
    static QVariant Converte(const XSQLVAR &v);

    isc_db_handle banco_;
    isc_stmt_handle comando_ = 0;
    QByteArray sqlda_; // the XSQLDA of the columns
    std::vector<QByteArray> dados_;
    std::vector<ISC_SHORT> nulos_;
    std::vector<QString> nomes_;
    std::vector<QVariant> linha_;
};

} // namespace qv

#pragma once
// The statement runner: walks the assembled script, checks the header keys,
// translates and executes every statement meant for the connected engine,
// records keyed successes in the ledger, logs the failures it is to report,
// and does the engines' follow-up work. One synchronous call; a statement's
// failure never stops it.
#include "common/EstadoExecucao.h"
#include "engine/LeitorScript.h"
#include "platform/Cifra.h"
#include "platform/PortaAviso.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include "platform/PortaVisao.h"
#include <QDate>
#include <functional>
#include <optional>

namespace qv {

class TravaExecucao;

struct ContextoExecucao {
    EstadoExecucao &estado;
    ComponentesBanco &banco;
    PortaAviso &aviso;
    PortaVisao &visao;
    PortaSistema &sistema;
    const CifraLivro &cifra;
    // The server's date for the validity check; the local date when empty.
    std::function<QDate()> DataServidor = {};
    // The signal that asks the run to stop (SIGINT, SIGTERM, SIGHUP), 0 while
    // none did; asked before every statement. When empty, nothing stops it.
    std::function<int()> SinalPedido = {};
    // The run's lock, when it has one. While it waits for the ledger the
    // script makes (TravaExecucao::AguardaOLivro), the runner tries to take
    // it after each statement that may reach the ledger; when another update
    // takes it first, the run stops there.
    TravaExecucao *Trava = nullptr;
    // Set when the ledger was not there at the start (the script makes it):
    // asked once, before the first keyed statement, why the ledger cannot
    // take the run's records; empty when it can. The run stops there when
    // it cannot.
    std::function<QString()> ConfereLivro = {};
};

struct ResumoExecucao {
    bool Parada = false;       // a header check, or a ledger that cannot take records, stopped the run
    bool Interrompida = false; // a signal stopped the run between two statements
    bool Ocupada = false;      // another update took the run lock once the ledger was made: the run stopped there
    int FalhasRegistradas = 0; // lines written below the log's header
    int Executados = 0;        // statements counted as executed (comments and other engines' not)
    int SemRegistro = 0;       // keyed successes whose ledger record failed for another reason than a recorded key
    QString UltimoComando;     // the last statement begun, as executed
    QString CaminhoLog;        // the log file as created
    // The header key whose check stopped the run (Parada); none when the
    // ledger the script made cannot take records.
    std::optional<ChaveCabecalho> ChaveDaParada;
};

// Runs estado.StringComandos on the open connection. Returns when the script
// has been worked through, a header check stopped it, another update took
// the run lock first (an error box and the log's last line say after which
// statement the run stopped), or a signal asked it to stop: then the
// statement under way is finished, no other one starts, the log's last line
// says after which statement the run was interrupted, and the log and the
// connection are closed. Errors outside the per-statement
// trap (translation, header conversions, the log, reconnections other than
// "FECHA;", the Oracle trigger query) propagate as qv::Erro, with the log
// closed on what was written; when the connection is gone, the error names
// the statement the run was working on and says the connection was lost. A
// run that reached its end and then could not open its log in the text
// editor raises ErroAbrirLog, after its error box.
//
// A reconnection ("FECHA;", DB2's renewals, the end of the run) that finds
// the embedded database file held by another program tries again for up to
// SegundosReabertura seconds before its failure counts.
ResumoExecucao ExecutaScript(ContextoExecucao &ctx);

inline constexpr int SegundosReabertura = 10;

// The end-of-run text of a manual run: the catalogue's text, then how many
// failures were logged and the log's full path, and how many keyed
// statements took effect without their ledger record, when any did.
QString TextoFinal(const QString &finalizado, int falhas, const QString &caminhoLog, int semRegistro);

// Whether a line of a run's log is the one that says how the run stopped,
// in the build's language: the last line of a log that an error or another
// update left behind, which is no failure.
bool LinhaDeParada(const QString &linha);

// The end of a run stopped at a statement that the database had no room for
// (SemEspaco) or whose connection was lost: its message names the statement
// and says how to finish the update.
class ErroParada : public Erro {
public:
    ErroParada(bool semEspaco, QString mensagem) : Erro(std::move(mensagem)), semEspaco_(semEspaco) {}
    bool SemEspaco() const { return semEspaco_; }

private:
    bool semEspaco_;
};

// A Spanish build opens the log in the text editor once the run has reached
// its end. When the editor does not start, the error comes after a complete
// run: it carries the run's summary, so that the caller can report the run
// as the completed run it is.
class ErroAbrirLog : public Erro {
public:
    ErroAbrirLog(QString mensagem, ResumoExecucao resumo) : Erro(std::move(mensagem)), resumo_(std::move(resumo)) {}
    const ResumoExecucao &Resumo() const { return resumo_; }

private:
    ResumoExecucao resumo_;
};

// The program has no built-in routines: every value fails, and the runner
// logs that as the statement's failure.
[[noreturn]] void ExecutaCodigoInterno(const QString &valor);

} // namespace qv

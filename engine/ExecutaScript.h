#pragma once
// The statement runner: walks the assembled script, checks the header keys,
// translates and executes every statement meant for the connected engine,
// records keyed successes in the ledger, logs the failures it is to report,
// and does the engines' follow-up work. One synchronous call; a statement's
// failure never stops it.
#include "common/EstadoExecucao.h"
#include "platform/Cifra.h"
#include "platform/PortaAviso.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include "platform/PortaVisao.h"
#include <QDate>
#include <functional>

namespace qv {

struct ContextoExecucao {
    EstadoExecucao &estado;
    ComponentesBanco &banco;
    PortaAviso &aviso;
    PortaVisao &visao;
    PortaSistema &sistema;
    const CifraLivro &cifra;
    // The server's date for the validity check; the local date when empty.
    std::function<QDate()> DataServidor = {};
};

struct ResumoExecucao {
    bool Parada = false;       // a header check stopped the run
    bool Interrompida = false; // a signal stopped the run between two statements
    int FalhasRegistradas = 0; // lines written below the log's header
    int Executados = 0;        // statements counted as executed (comments and other engines' not)
    int SemRegistro = 0;       // keyed successes whose ledger record failed for another reason than a recorded key
    QString UltimoComando;     // the last statement begun, as executed
    QString CaminhoLog;        // the log file as created
};

// Runs estado.StringComandos on the open connection. Returns when the script
// has been worked through or a header check stopped it; errors outside the
// per-statement trap (translation, header conversions, the log, reconnections
// other than "FECHA;", the Oracle trigger query, the editor) propagate as
// qv::Erro, with the log closed on what was written.
ResumoExecucao ExecutaScript(ContextoExecucao &ctx);

// The program has no built-in routines: every value fails, and the runner
// logs that as the statement's failure.
[[noreturn]] void ExecutaCodigoInterno(const QString &valor);

} // namespace qv

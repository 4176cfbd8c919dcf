#pragma once
// The start of a run, free of widgets: what the Execute button (and the
// automatic-run timer through it) does between the press and the statement
// runner. The window and the terminal program both call it with their own
// prompt and view ports.
#include "common/EstadoExecucao.h"
#include "engine/Livro.h"
#include "engine/LeitorScript.h"
#include "platform/Cifra.h"
#include "platform/PortaAviso.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include "platform/PortaVisao.h"
#include <QStringList>
#include <functional>
#include <optional>

namespace qv {

struct Configuracoes;

enum class DesfechoExecucao {
    Concluida,     // the script was worked through to its end
    SemChaveLivro, // the settings hold no usable ledger key: nothing was done (an error box was shown)
    SemConexao,    // ConectaBanco failed and showed its own error box
    Recusada,      // a header check, a read-only database, pages of no table or a ledger that cannot take
                   // records (at the start, or once the script made it) stopped the run
    Interrompida,  // a signal stopped the run between two statements; the log says after which
    Ocupada,       // another update of this database holds the run lock: nothing was done, or, when it took
                   // the lock once the script had made the ledger, the run stopped there (its log says where)
    SemEspaco,     // too little free disk for the log or the database: nothing was done
    Atual,         // the database already stands where this script brings it: nothing was done, and no log
    Declinada,     // a confirmation question was answered No: nothing was done
};

struct ResultadoExecucao {
    DesfechoExecucao Desfecho = DesfechoExecucao::Concluida;
    int FalhasRegistradas = 0; // lines written below the log's header
    int Executados = 0;        // statements the runner counted as executed
    int SemRegistro = 0;       // keyed successes left without their ledger record
    QString VersaoAntes;       // the database's version when the run connected
    QString VersaoDepois;      // read again at the end of the run; empty when it could not be read
    QString CaminhoLog;        // the log file as created; empty when none was created
    // Why the run ended so, as a stable code ("already-current", "release",
    // "read-only", ...) where the run start knows it; empty for a failed
    // connection, whose cause is in the message it showed.
    QString Motivo;
    // A completed run whose log did not open in the text editor (a Spanish
    // build): the error the runner raised after its error box, for the
    // caller to report beside the completed run; empty otherwise.
    QString ErroDoEditor;
};

// What a run start works with. The caller owns all of it; the run state is
// the window's (or the terminal program's) one instance.
struct AmbienteExecucao {
    EstadoExecucao &estado;
    ComponentesBanco &banco;
    const Configuracoes &config;
    PortaAviso &aviso;
    PortaVisao &visao;
    PortaSistema &sistema;
    // Assembles the script of this run; when empty, the embedded script.
    std::function<QStringList()> MontaScript = {};
};

// One run: log name, end-of-run text, ConectaBanco, the two version
// confirmations, the index-space probe (Oracle, SQL Server), assembly, and
// ExecutaScript. Errors the runner does not trap (a failed reconnection, a
// log that cannot be created, a header value that does not convert, ...)
// propagate as qv::Erro for the caller to show; the editor that did not
// start after a completed run comes back as ErroDoEditor instead.
ResultadoExecucao IniciaExecucao(AmbienteExecucao &ambiente);

// The ledger's public key from the settings, and why no run starts when
// there is none that seals (not configured, not a key, or a key that seals
// nothing), in the words of the run's error box.
struct ChaveLivroLida {
    std::optional<CifraLivro> Cifra; // empty when the key is not usable
    QString Recusa;
};
ChaveLivroLida LeChaveLivro(const Configuracoes &config);

// The refusal a run shows for a ledger that is there but cannot take the
// records; empty when it can (also when there is no ledger yet).
QString RecusaLivro(const ConferenciaLivro &livro);

// A Firebird database in read-only mode, on which every statement of a run
// would fail: the refusal a run shows before anything, else empty (also when
// the mode cannot be read, and on the other engines).
QString RecusaSomenteLeitura(const EstadoExecucao &e, ConjuntoDados &SQL);

// The reason code of a run that the header check of `chave` stopped, with
// the database's version in `e` and the script in e.StringComandos:
// interrupted-earlier, version-not-expected, release, test-build or
// validity-date.
QString MotivoDaParada(const EstadoExecucao &e, std::optional<ChaveCabecalho> chave);

// The exit status both programs give a run: 0 the log holds only its header
// and every keyed success was recorded, or the database was already up to
// date, 1 failures were logged or keyed statements took effect without their
// ledger record, 2 no run (refused, declined, not connected, no usable
// ledger key, a ledger that cannot take records, another update running, too
// little disk), 3 interrupted by a signal.
int StatusDeSaida(const ResultadoExecucao &r);

} // namespace qv

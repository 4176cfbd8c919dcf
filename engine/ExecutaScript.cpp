#include "ExecutaScript.h"
#include "common/Idioma.h"
#include "common/Erro.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include "dialect/ComandoParaMotor.h"
#include "engine/Cabecalho.h"
#include "engine/LeitorScript.h"
#include "engine/Livro.h"
#include "engine/LogExecucao.h"
#include "engine/Manutencao.h"
#include "engine/TravaExecucao.h"
#include "platform/Sinais.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(ExecutaScript)
};

// The lines that say how a run stopped; LinhaDeParada knows them by their
// start, in the build's language.
constexpr const char *ParadaPor = QT_TRANSLATE_NOOP("ExecutaScript", "Run stopped: %1");
constexpr const char *ParadaPorErro = QT_TRANSLATE_NOOP("ExecutaScript", "Run stopped by an error %1: %2");
constexpr const char *ParadaAntesDoLivro =
    QT_TRANSLATE_NOOP("ExecutaScript", "Run stopped %1, before its first keyed statement: %2");
constexpr const char *ParadaPelaTrava =
    QT_TRANSLATE_NOOP("ExecutaScript", "Run stopped %1: another update of this database took the run lock once the "
                                       "ledger %2 was made, and this run went no further.");

} // namespace

bool LinhaDeParada(const QString &linha) {
    for (const char *modelo : {ParadaPor, ParadaPorErro, ParadaAntesDoLivro, ParadaPelaTrava}) {
        const QString texto = Textos::tr(modelo);
        if (linha.startsWith(texto.left(texto.indexOf(QLatin1Char('%'))))) return true;
    }
    return false;
}

void ExecutaCodigoInterno(const QString &valor) {
    throw Erro(Textos::tr("No built-in routine is named \"%1\"").arg(valor));
}

QString TextoFinal(const QString &finalizado, int falhas, const QString &caminhoLog, int semRegistro) {
    QStringList linhas;
    if (!finalizado.isEmpty()) linhas << finalizado;
    linhas << Textos::tr("Failures logged: %1").arg(falhas) << Textos::tr("Log file: %1").arg(caminhoLog);
    if (semRegistro > 0)
        linhas << Textos::tr("Keyed statements that took effect without their ledger record: %1 (the next run "
                             "will log them as failures)")
                      .arg(semRegistro);
    return linhas.join(QLatin1Char('\n'));
}

namespace {

constexpr int IntervaloReaberturaMs = 250;
// How long the close of an interrupted run's connection may take; it takes
// milliseconds when the engine does not hang in it.
constexpr int SegundosParaFechar = 5;

// A failed statement does not stop a run, but one the database had no room
// for, or one whose connection was lost, does: the statements after it would
// fail the same way or, worse, succeed in part (a server back in time for
// the next reconnection takes the rest of the script), and the last one
// would set the new version on a database that lacks some of it. Stopped
// there, the database keeps the mark of an unfinished update, which --retoma
// finishes once there is room or the server answers again.
bool ParaARodada(const std::exception &x) {
    return dynamic_cast<const ErroSemEspaco *>(&x) || dynamic_cast<const ErroConexaoPerdida *>(&x);
}

// The start of a statement for a message: its first characters on one line.
QString InicioDoTexto(const QString &texto) {
    const QString t = texto.simplified();
    return t.size() <= 80 ? t : t.left(80) + QStringLiteral("...");
}

// One run of the script: the values that live for one call of ExecutaScript.
class Execucao {
public:
    explicit Execucao(ContextoExecucao &ctx)
        : ctx_(ctx), e_(ctx.estado), b_(ctx.banco),
          livro_(*ctx.banco.SQLConnection, *ctx.banco.SQL2, ctx.cifra, ctx.sistema) {}

    ResumoExecucao Roda();
    // The process is ending in the middle of this run without a signal.
    void TerminaNoMeio() noexcept;

private:
    bool Percorre(ResumoExecucao &resumo, const QString &programa);
    void ExecutaComando(QString texto, const QString &chave);
    void FalhaDoComando(const QString &texto, const QString &chave, const std::exception &x);
    void ManutencaoAposComando();
    void ExecutaManutencao(const QString &comando);
    void Reconecta();
    bool Interrompe(ResumoExecucao &resumo);
    bool ConfereOLivro(ResumoExecucao &resumo);
    bool TomaTravaPendente(const QString &texto);
    void CedeATrava(ResumoExecucao &resumo);
    void TerminaComALinha(const QString &linha, ResumoExecucao &resumo);
    // Where the run is in its script, said of the last statement begun.
    enum class Relacao { Depois, Executando, Registrando };
    QString OndeEsta(Relacao relacao) const;
    [[noreturn]] void RelancaNomeandoOComando(const std::exception &x);
    [[noreturn]] void Para(const std::exception &x);
    [[noreturn]] void ParaSemEspaco(const QString &mensagem, bool registrando = false);
    [[noreturn]] void ParaSemConexao(const QString &mensagem);
    int Sinal() const { return ctx_.SinalPedido ? ctx_.SinalPedido() : 0; }
    void EscreveFalha(const QString &linha) { log_.Escreve(linha); }
    void EscreveParada(const QString &linha) noexcept;

    ContextoExecucao &ctx_;
    EstadoExecucao &e_;
    ComponentesBanco &b_;
    LogExecucao log_;
    LivroExecucao livro_;
    int semRegistro_ = 0;   // keyed successes whose record failed, a recorded key aside
    SaidasTraducao saidas_; // the translation's by-products, for the follow-ups
    // What the Firebird server is, asked once per connection.
    std::optional<bool> firebird3_;
    // The last statement begun: its ordinal among the executed ones, its
    // first script line (1-based) and its text as executed.
    int executados_ = 0;
    int linhaUltimo_ = 0;
    QString ultimo_;
    bool alterou_ = false;        // a statement other than a header key has been begun
    bool livroConferido_ = false; // ConfereLivro was asked
    // A statement that makes the ledger failed while the lock waited for the
    // ledger: another update may be making it at this moment, its key still
    // uncommitted when this run last looked.
    bool livroDisputado_ = false;
    bool depoisDoUltimo_ = false; // the statements are done: the end-of-run work is under way
};

// Sets the hourglass for the run and puts the default cursor back on every way out.
struct CursorDeEspera {
    explicit CursorDeEspera(PortaVisao &v) : visao(v) { visao.CursorEspera(true); }
    ~CursorDeEspera() { visao.CursorEspera(false); }
    PortaVisao &visao;
};

void Execucao::Reconecta() {
    firebird3_.reset();
    livro_.Solta();
    b_.SQLConnection->Fecha();
    // Another program that opens the embedded file in the moment it is closed
    // (a backup, a technician's isql) holds it only briefly: wait for it
    // rather than run the rest of the script on a closed connection.
    const int tentativas = SegundosReabertura * 1000 / IntervaloReaberturaMs;
    for (int tentativa = 1;; ++tentativa) {
        try {
            b_.SQLConnection->Abre();
            return;
        } catch (const ErroArquivoPreso &) {
            if (tentativa >= tentativas || Sinal() != 0) throw;
        }
        ctx_.sistema.Dorme(IntervaloReaberturaMs);
    }
}

// "<relation> statement N, line L ("start of its text")", or before the first.
QString Execucao::OndeEsta(Relacao relacao) const {
    if (executados_ == 0) return Textos::tr("before the first statement");
    const char *modelo = nullptr;
    switch (relacao) {
    case Relacao::Depois: modelo = QT_TRANSLATE_NOOP("ExecutaScript", "after statement %1, line %2 (\"%3\")"); break;
    case Relacao::Executando:
        modelo = QT_TRANSLATE_NOOP("ExecutaScript", "working on statement %1, line %2 (\"%3\")");
        break;
    case Relacao::Registrando:
        modelo = QT_TRANSLATE_NOOP("ExecutaScript", "recording statement %1, line %2 (\"%3\") in the ledger %4");
        break;
    }
    const QString onde = Textos::tr(modelo).arg(executados_).arg(linhaUltimo_);
    return relacao == Relacao::Registrando ? onde.arg(InicioDoTexto(ultimo_), NomeDoLivro)
                                           : onde.arg(InicioDoTexto(ultimo_));
}

// A signal asked the run to stop: say so as the log's last line, close the
// log and the connection. The statement under way has finished.
bool Execucao::Interrompe(ResumoExecucao &resumo) {
    const int sinal = Sinal();
    if (sinal == 0) return false;
    const QString onde = OndeEsta(Relacao::Depois);
    // Part-way only when a statement of the update ran: header keys change nothing.
    QString linha;
    if (alterou_)
        linha = Textos::tr("Run interrupted by %1 %2. The database is left part-way through the update: finish it "
                           "with the same update and --retoma (/RETOMA in the window).")
                    .arg(NomeSinal(sinal), onde);
    else if (executados_ == 0)
        linha = Textos::tr("Run interrupted by %1 %2: nothing of the update was done. Start it again when it is "
                           "wanted.")
                    .arg(NomeSinal(sinal), onde);
    else
        linha = Textos::tr("Run interrupted by %1 %2, before any statement that changes the database: nothing of the "
                           "update was done. Start it again when it is wanted.")
                    .arg(NomeSinal(sinal), onde);
    TerminaComALinha(linha, resumo);
    FechaComPrazo([this] { b_.SQLConnection->Fecha(); }, SegundosParaFechar);
    resumo.Interrompida = true;
    return true;
}

// A run that stops between two statements: `linha`, which is no failure,
// ends the log, and the view and the statement are let go.
void Execucao::TerminaComALinha(const QString &linha, ResumoExecucao &resumo) {
    log_.Escreve(linha);
    log_.Fecha();
    ctx_.visao.LimpaComando();
    ctx_.visao.CursorEspera(false);
    b_.SQL->Fecha();
    resumo.FalhasRegistradas = log_.Linhas() - 2;
}

// The ledger the script has just made, looked at before the first record
// goes in: a run that could record nothing goes no further.
bool Execucao::ConfereOLivro(ResumoExecucao &resumo) {
    if (livroConferido_ || !ctx_.ConfereLivro) return true;
    livroConferido_ = true;
    const QString problema = ctx_.ConfereLivro();
    if (problema.isEmpty()) return true;
    const QString onde = OndeEsta(Relacao::Depois);
    TerminaComALinha(Textos::tr(ParadaAntesDoLivro).arg(onde, problema), resumo);
    ctx_.aviso.Erro(problema + Textos::tr("\nThe run stopped %1, before its first keyed statement: only the "
                                          "statements up to there were run.")
                                   .arg(onde));
    resumo.Parada = true;
    return false;
}

// The lock that waits for the ledger, taken once a statement that may have
// made the ledger or its primary key has run. False when another update
// took it first.
bool Execucao::TomaTravaPendente(const QString &texto) {
    TravaExecucao *trava = ctx_.Trava;
    if (!trava || !trava->AguardaOLivro()) return true;
    // Two first updates started together make the ledger side by side: the
    // key statement of one fails at once, before the other's commits, and
    // no statement of the script touches the ledger after it. So once such
    // a statement has failed, Firebird's catalogue is asked after every
    // statement (a read; elsewhere it cannot say, and the lock is tried
    // after the ledger's own statements only).
    const bool disputado = livroDisputado_ && e_.BancoDados == MotorInterbase;
    if (!disputado && !PodeMexerNoLivro(texto)) return true;
    // Nothing in the ledger refuses a repeated key yet: the lock's two rows
    // would both be taken, so it is not tried on a connection of its own.
    if (!LivroPodeRecusarChaveRepetida(e_.BancoDados, *b_.SQL2)) return true;
    switch (trava->TomaDepoisDoLivro(*b_.SQLConnection)) {
    case TravaExecucao::Estado::Tomada:
        if (const QString aviso = trava->AvisoEncerrados(); !aviso.isEmpty()) ctx_.visao.Nota(aviso);
        break;
    case TravaExecucao::Estado::SemTrava:
        if (!trava->AguardaOLivro()) ctx_.visao.Nota(trava->Motivo());
        // A key that shows and still does not hold the lock is not the one
        // that was awaited: asking again after every statement would not
        // change the answer.
        livroDisputado_ = false;
        break;
    case TravaExecucao::Estado::Ocupada: return false;
    }
    return true;
}

// Another update took the run lock once the ledger was made: this one goes
// no further, as if it had found the lock held at its start.
void Execucao::CedeATrava(ResumoExecucao &resumo) {
    const QString onde = OndeEsta(Relacao::Depois);
    TerminaComALinha(Textos::tr(ParadaPelaTrava).arg(onde, NomeDoLivro), resumo);
    ctx_.aviso.Erro(Textos::tr("Another update of this database is running (%1): it took the run lock once the "
                               "ledger %3 was made, and this run stopped %2. Only the statements up "
                               "to there were run.\nWait for the other update to end; then start this one again "
                               "if it is still needed.")
                        .arg(e_.BaseDados, onde, NomeDoLivro));
    resumo.Ocupada = true;
}

void Execucao::RelancaNomeandoOComando(const std::exception &x) {
    if (!dynamic_cast<const ErroConexaoPerdida *>(&x)) throw;
    ParaSemConexao(MensagemDe(x));
}

void Execucao::ParaSemConexao(const QString &mensagem) {
    throw ErroParada(false,
                     Textos::tr("The connection to the database was lost %1: %2. The database may be left part-way "
                                "through the update: once it can be reached again, finish it with the same update "
                                "and --retoma (/RETOMA in the window).")
                         .arg(OndeEsta(Relacao::Executando), mensagem));
}

void Execucao::ExecutaComando(QString texto, const QString &chave) {
    const TipoComando tipo = ClassificaComando(texto);
    if (tipo == TipoComando::Procedimento) texto = CorpoRotina(texto);
    // The ledger's kept insert holds its table in use: let go of it before
    // whatever may drop or alter the table, directly or inside a routine.
    if (tipo == TipoComando::Procedimento || tipo == TipoComando::ChamaProcedimento || PodeMexerNoLivro(texto))
        livro_.Solta();
    // A keyed statement and its record commit as one wherever the engine
    // takes both in one transaction: committed one after the other, a run
    // cut off between the two left the statement done and unrecorded, and
    // the run that finished the update logged it as a failure.
    bool junto = false;
    try {
        junto = !chave.isEmpty() && RegistroNaMesmaTransacao(e_.BancoDados, tipo, texto) &&
                b_.SQLConnection->IniciaTransacao();
        switch (tipo) {
        case TipoComando::Espera:
            ctx_.visao.Pausa(10000);
            ctx_.sistema.Dorme(10000);
            return;
        case TipoComando::Fecha: Reconecta(); return;
        case TipoComando::Cabecalho: return;
        case TipoComando::Procedimento: b_.SQLConnection->ExecutaDireto(texto); break;
        case TipoComando::CodigoInterno: ExecutaCodigoInterno(ValorCodigoInterno(texto)); break;
        case TipoComando::ChamaProcedimento: b_.SQLConnection->ChamaRotina(NomeRotina(texto)); break;
        case TipoComando::Sql:
            ctx_.visao.LimpaComando();
            ctx_.visao.AdicionaComando(texto);
            b_.SQL->DefineTexto(texto);
            b_.SQL->ExecutaPreparado();
            break;
        }
    } catch (const std::exception &x) {
        if (junto) b_.SQLConnection->DesfazTransacao();
        FalhaDoComando(texto, chave, x);
        return;
    }
    if (chave.isEmpty()) return;
    const ResultadoRegistro registro = livro_.RegistraComandoExecutado(chave, texto);
    if (junto) {
        // A ledger with no room for the record stops the run: the statement
        // goes back with it, so the run that finishes the update does both.
        if (registro == ResultadoRegistro::Falhou && livro_.FaltouEspaco()) {
            b_.SQLConnection->DesfazTransacao();
            FalhaDoComando(texto, chave, ErroSemEspaco(livro_.MotivoDaFalha()));
            return;
        }
        // Whatever else became of the record (its key already stored by an
        // earlier run, or a ledger that refused it), the statement took
        // effect and commits; a refused commit undid both, and is the
        // statement's failure.
        try {
            b_.SQLConnection->ConfirmaTransacao();
        } catch (const std::exception &x) {
            FalhaDoComando(texto, chave, x);
            return;
        }
    }
    if (registro != ResultadoRegistro::Falhou) return;
    ctx_.visao.SemRegistro(++semRegistro_);
    // A record fails in silence, but not one the database had no room for:
    // the statements after it would do their work unrecorded (each then done
    // again, and failing, in the run that finishes the update) until one of
    // them found no room itself.
    if (livro_.FaltouEspaco()) ParaSemEspaco(livro_.MotivoDaFalha(), true);
}

// A statement that failed: logged unless "TRY" or the ledger silences it,
// and the end of the run when ParaARodada names its failure.
void Execucao::FalhaDoComando(const QString &texto, const QString &chave, const std::exception &x) {
    const QString mensagem = MensagemDe(x);
    if (ctx_.Trava && ctx_.Trava->AguardaOLivro() && PodeMexerNoLivro(texto)) livroDisputado_ = true;
    if (ParaARodada(x)) {
        EscreveFalha(LinhaFalhaComando(e_, chave, texto, mensagem));
        Para(x);
    }
    if (!e_.MostraErro) return;
    if (!chave.isEmpty() && !ComandoJaExecutado(*b_.SQL2, chave).isEmpty()) return;
    EscreveFalha(LinhaFalhaComando(e_, chave, texto, mensagem));
}

// The cause of a stop as the log's last line, so that the log of a stopped
// run never looks like a clean run's (its header alone). A log that cannot
// take it (the stop may be its own disk) keeps what it has.
void Execucao::EscreveParada(const QString &linha) noexcept {
    try {
        if (log_.Aberto()) log_.Escreve(linha);
    } catch (...) {
    }
}

// Ends the run at the statement whose failure ParaARodada names.
void Execucao::Para(const std::exception &x) {
    if (dynamic_cast<const ErroSemEspaco *>(&x)) ParaSemEspaco(MensagemDe(x));
    ParaSemConexao(MensagemDe(x));
}

void Execucao::ParaSemEspaco(const QString &mensagem, bool registrando) {
    const QString onde = OndeEsta(registrando ? Relacao::Registrando : Relacao::Executando);
    const QString feito = registrando ? Textos::tr(" The statement itself took effect: that run does it again, and a "
                                                   "failure of it logged there may only say it is done already.")
                                      : QString();
    throw ErroParada(true,
                     Textos::tr("The database ran out of room %1: %2. The run stops here and the database is left "
                                "part-way through the update: make room for it (space on its disk, or a larger "
                                "tablespace, file group or log), then finish it with the same update and --retoma "
                                "(/RETOMA in the window).%3")
                         .arg(onde, mensagem, feito));
}

// A follow-up statement: shown, executed through SQL, and its failure logged
// or silenced as the statement it follows (without the key part).
void Execucao::ExecutaManutencao(const QString &comando) {
    try {
        ctx_.visao.LimpaComando();
        ctx_.visao.AdicionaComando(comando);
        b_.SQL->DefineTexto(comando);
        b_.SQL->ExecutaPreparado();
    } catch (const std::exception &x) {
        const bool para = ParaARodada(x);
        if (e_.MostraErro || para) EscreveFalha(LinhaFalhaManutencao(e_, comando, MensagemDe(x)));
        if (para) Para(x);
    }
}

void Execucao::ManutencaoAposComando() {
    if (saidas_.bAtualizaNullFlag && e_.BancoDados == MotorInterbase) {
        b_.SQL->Fecha();
        if (!firebird3_) firebird3_ = Firebird3OuPosterior(*b_.SQL2);
        ExecutaManutencao(ComandoNullFlag(saidas_.bPermiteNulo, saidas_.sColuna, saidas_.sTabela, *firebird3_));
    }
    if (!saidas_.sTabelaReorg.isEmpty() && e_.BancoDados == MotorDB2) {
        Reconecta();
        b_.SQL->Fecha();
        ExecutaManutencao(ComandoReorganizacao(saidas_.sTabelaReorg));
    }
}

// The statements and the end-of-run connection work. False when a header
// check or a signal stopped the run (`resumo` says which; the log is closed).
bool Execucao::Percorre(ResumoExecucao &resumo, const QString &programa) {
    const int totalLinhas = int(e_.StringComandos.size());
    ContextoCabecalho cabecalho{e_, ctx_.aviso, programa, ctx_.DataServidor};
    LeitorScript leitor(e_.StringComandos, e_.BancoDados, e_.bPvTiraTry,
                        [&](ChaveCabecalho chave, const QString &valor) {
                            const bool segue = VerificaCabecalho(cabecalho, chave, valor);
                            if (!segue) resumo.ChaveDaParada = chave;
                            return segue;
                        });
    ContextoTraducao traducao{e_, *b_.SQL2, *b_.SQLConnection};

    int indice = 0;
    while (indice < e_.StringComandos.size()) {
        b_.SQL->Fecha();
        saidas_.sTabelaReorg.clear();
        ComandoScript comando;
        const auto lido = leitor.Le(indice, comando);
        if (lido == LeitorScript::Resultado::Parou) {
            log_.Fecha();
            resumo.Parada = true;
            resumo.FalhasRegistradas = log_.Linhas() - 1;
            return false;
        }
        if (lido == LeitorScript::Resultado::Fim) break;
        indice = comando.UltimaLinha;
        e_.MostraErro = comando.MostraErro;

        if (comando.ParaMotor) {
            if (!comando.Comentario) {
                // A signal stops the run before a statement of this update
                // that is still to run, and only there: a run whose last
                // statement is done has done the update.
                if (Interrompe(resumo)) return false;
                if (!comando.Chave.isEmpty() && !ConfereOLivro(resumo)) return false;
                ++executados_;
                linhaUltimo_ = comando.PrimeiraLinha + 1;
                ultimo_ = comando.Texto;
                const QString texto = TraduzParaOMotor(traducao, comando.Texto, saidas_);
                ultimo_ = texto;
                if (!saidas_.bIgnoraComando) {
                    if (ClassificaComando(texto) != TipoComando::Cabecalho) alterou_ = true;
                    ctx_.visao.ComandoEmCurso(executados_, log_.Linhas() - 1, texto);
                    ExecutaComando(texto, comando.Chave);
                    if (!TomaTravaPendente(texto)) {
                        CedeATrava(resumo);
                        return false;
                    }
                }
            }
            ManutencaoAposComando();
        }

        // DB2 keeps its connection healthy by renewing it every thousand
        // statements and after a run of renamed constraints and indexes.
        if (executados_ % 1000 == 0 && e_.BancoDados == MotorDB2) Reconecta();
        if (e_.ContaIndicesDB2 > 10) {
            e_.ContaIndicesDB2 = 0;
            if (e_.BancoDados == MotorDB2) Reconecta();
        }

        ++indice;
        const int progresso = int(double(indice) * 100.0 / double(totalLinhas));
        if (progresso != ctx_.visao.Progresso()) {
            ctx_.visao.DefineProgresso(progresso);
            ctx_.visao.ProcessaEventos();
        }
    }

    depoisDoUltimo_ = true;
    // A signal during the last statement came when the update was as good as
    // done: the run completes.
    if (const int sinal = Sinal(); sinal != 0)
        ctx_.visao.Nota(Textos::tr("%1 came after the last statement: the update is complete.").arg(NomeSinal(sinal)));
    if (e_.BancoDados == MotorInterbase || e_.BancoDados == MotorDB2) Reconecta();
    if (e_.BancoDados == MotorOracle) RecompilaGatilhosOracle(*b_.SQL, *b_.SQL2);
    return true;
}

ResumoExecucao Execucao::Roda() {
    ResumoExecucao resumo;
    const QString programa = ctx_.sistema.CaminhoPrograma();
    CursorDeEspera cursor(ctx_.visao);
    AbreLogDaExecucao(log_, e_, programa);
    resumo.CaminhoLog = QFileInfo(log_.Caminho()).absoluteFilePath();
    e_.CaminhoLogCriado = resumo.CaminhoLog;
    log_.Escreve(LinhaCabecalhoLog(e_, ctx_.sistema.Agora(), programa));
    // A second signal ends the process at once: it says so in the log too.
    DefineLogDaExecucao(log_.Descritor());

    bool chegouAoFim = false;
    try {
        try {
            chegouAoFim = Percorre(resumo, programa);
        } catch (const ErroParada &) {
            throw;
        } catch (const std::exception &x) {
            RelancaNomeandoOComando(x);
        }
    } catch (const ErroParada &x) {
        EscreveParada(Textos::tr(ParadaPor).arg(x.Mensagem()));
        throw;
    } catch (const std::exception &x) {
        EscreveParada(Textos::tr(ParadaPorErro)
                          .arg(depoisDoUltimo_ ? Textos::tr("after the last statement") : OndeEsta(Relacao::Executando),
                               MensagemDe(x)));
        throw;
    }
    resumo.Executados = executados_;
    resumo.SemRegistro = semRegistro_;
    resumo.UltimoComando = ultimo_;
    if (!chegouAoFim) return resumo;

    ctx_.visao.LimpaComando();
    ctx_.visao.CursorEspera(false);
    if (!e_.bExecucaoAutomatica)
        ctx_.aviso.Mensagem(TextoFinal(e_.sPvMsgFinalizado, log_.Linhas() - 1, resumo.CaminhoLog, resumo.SemRegistro));
    log_.Fecha();
    resumo.FalhasRegistradas = log_.Linhas() - 1;
    if (e_.iPvIdioma == IdiomaEspanhol && QFile::exists(resumo.CaminhoLog)) {
        if (!ctx_.sistema.AbreNoEditor(resumo.CaminhoLog)) {
            ctx_.aviso.Erro(e_.sPvMsgErroAbrirLog);
            throw ErroAbrirLog(e_.sPvMsgErroAbrirLog, resumo);
        }
    }
    return resumo;
}

// The run under way, for the process's exit handlers. A library can end the
// process from inside a run without a signal: the window's ends it when its
// display goes away (an X server or a remote session lost). The log of such a
// run held its header alone, as the log of a clean run does.
std::atomic<Execucao *> emCurso{nullptr};

void AoSairNoMeioDeUmaRodada() {
    if (Execucao *e = emCurso.exchange(nullptr)) e->TerminaNoMeio();
}

void Execucao::TerminaNoMeio() noexcept {
    try {
        if (!log_.Aberto()) return;
        const QString linha =
            Textos::tr("Run ended %1 by the program's own exit, without a signal (the window ends it when its "
                       "display goes away: an X server or a remote session lost). The database is left part-way "
                       "through the update: finish it with the same update and --retoma (/RETOMA in the window).")
                .arg(OndeEsta(Relacao::Depois));
        log_.Escreve(linha);
        log_.Fecha();
        std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
    } catch (...) {
    }
}

} // namespace

ResumoExecucao ExecutaScript(ContextoExecucao &ctx) {
    // Registered after the engine's own exit handlers (the connection is
    // open), so it runs before them.
    static std::once_flag registro;
    std::call_once(registro, [] { std::atexit(&AoSairNoMeioDeUmaRodada); });
    Execucao execucao(ctx);
    emCurso.store(&execucao);
    struct Fim {
        ~Fim() { emCurso.store(nullptr); }
    } fim;
    return execucao.Roda();
}

} // namespace qv

#include "ExecutaScript.h"
#include "common/Erro.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include "dialect/TraduzComando.h"
#include "engine/Cabecalho.h"
#include "engine/LeitorScript.h"
#include "engine/Livro.h"
#include "engine/LogExecucao.h"
#include "engine/Manutencao.h"
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace qv {

void ExecutaCodigoInterno(const QString &valor) {
    throw Erro(QStringLiteral("No built-in routine is named \"%1\"").arg(valor));
}

namespace {

QString MensagemDe(const std::exception &x) {
    if (const auto *e = dynamic_cast<const Erro *>(&x)) return e->Mensagem();
    return QString::fromLocal8Bit(x.what());
}

// One run of the script: the values that live for one call of ExecutaScript.
class Execucao {
public:
    explicit Execucao(ContextoExecucao &ctx) : ctx_(ctx), e_(ctx.estado), b_(ctx.banco) {}

    ResumoExecucao Roda();

private:
    void ExecutaComando(QString texto, const QString &chave);
    void ManutencaoAposComando();
    void ExecutaManutencao(const QString &comando);
    void Reconecta();
    void EscreveFalha(const QString &linha) { log_.Escreve(linha); }

    ContextoExecucao &ctx_;
    EstadoExecucao &e_;
    ComponentesBanco &b_;
    LogExecucao log_;
    // The translation's outputs; all but sTabelaReorg carry over from the
    // most recent translation to the statements after it.
    QString sColuna, sTabela, sTabelaReorg;
    bool bAtualizaNullFlag = false, bPermiteNulo = false, bIgnoraComando = false;
    // What the Firebird server is, asked once per connection.
    std::optional<bool> firebird3_;
};

// Sets the hourglass for the run and puts the default cursor back on every way out.
struct CursorDeEspera {
    explicit CursorDeEspera(PortaVisao &v) : visao(v) { visao.CursorEspera(true); }
    ~CursorDeEspera() { visao.CursorEspera(false); }
    PortaVisao &visao;
};

void Execucao::Reconecta() {
    firebird3_.reset();
    b_.SQLConnection->Fecha();
    b_.SQLConnection->Abre();
}

void Execucao::ExecutaComando(QString texto, const QString &chave) {
    try {
        switch (ClassificaComando(texto)) {
        case TipoComando::Espera:
            ctx_.visao.Pausa(10000);
            ctx_.sistema.Dorme(10000);
            return;
        case TipoComando::Fecha:
            Reconecta();
            return;
        case TipoComando::Cabecalho:
            return;
        case TipoComando::Procedimento:
            texto = CorpoRotina(texto);
            b_.SQLConnection->ExecutaDireto(texto);
            break;
        case TipoComando::CodigoInterno:
            ExecutaCodigoInterno(ValorCodigoInterno(texto));
            break;
        case TipoComando::ChamaProcedimento:
            b_.SQLConnection->ChamaRotina(NomeRotina(texto));
            break;
        case TipoComando::Sql:
            ctx_.visao.LimpaComando();
            ctx_.visao.AdicionaComando(texto);
            b_.SQL->DefineTexto(texto);
            b_.SQL->ExecutaPreparado();
            break;
        }
        if (!chave.isEmpty()) RegistraComandoExecutado(*b_.SQL2, ctx_.cifra, ctx_.sistema, chave, texto);
    } catch (const std::exception &x) {
        if (!e_.MostraErro) return;
        if (!chave.isEmpty() && !ComandoJaExecutado(*b_.SQL2, chave).isEmpty()) return;
        EscreveFalha(LinhaFalhaComando(e_, chave, texto, MensagemDe(x)));
    }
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
        if (e_.MostraErro) EscreveFalha(LinhaFalhaManutencao(e_, comando, MensagemDe(x)));
    }
}

void Execucao::ManutencaoAposComando() {
    if (bAtualizaNullFlag && e_.BancoDados == MotorInterbase) {
        b_.SQL->Fecha();
        if (!firebird3_) firebird3_ = Firebird3OuPosterior(*b_.SQL2);
        ExecutaManutencao(ComandoNullFlag(bPermiteNulo, sColuna, sTabela, *firebird3_));
    }
    if (!sTabelaReorg.isEmpty() && e_.BancoDados == MotorDB2) {
        Reconecta();
        b_.SQL->Fecha();
        ExecutaManutencao(ComandoReorganizacao(sTabelaReorg));
    }
}

ResumoExecucao Execucao::Roda() {
    ResumoExecucao resumo;
    const QString programa = ctx_.sistema.CaminhoPrograma();
    CursorDeEspera cursor(ctx_.visao);
    int executados = 0;
    const int totalLinhas = int(e_.StringComandos.size());
    AbreLogDaExecucao(log_, e_, programa);
    resumo.CaminhoLog = QFileInfo(log_.Caminho()).absoluteFilePath();
    log_.Escreve(LinhaCabecalhoLog(e_, ctx_.sistema.Agora(), programa));

    ContextoCabecalho cabecalho{e_, ctx_.aviso, programa, ctx_.DataServidor};
    LeitorScript leitor(e_.StringComandos, e_.BancoDados, e_.bPvTiraTry,
                        [&](ChaveCabecalho chave, const QString &valor) {
                            return VerificaCabecalho(cabecalho, chave, valor);
                        });
    ContextoTraducao traducao{e_, *b_.SQL2, *b_.SQLConnection};

    int indice = 0;
    while (indice < e_.StringComandos.size()) {
        b_.SQL->Fecha();
        sTabelaReorg.clear();
        ComandoScript comando;
        const auto lido = leitor.Le(indice, comando);
        if (lido == LeitorScript::Resultado::Parou) {
            log_.Fecha();
            resumo.Parada = true;
            resumo.FalhasRegistradas = log_.Linhas() - 1;
            return resumo;
        }
        if (lido == LeitorScript::Resultado::Fim) break;
        indice = comando.UltimaLinha;
        e_.MostraErro = comando.MostraErro;

        if (comando.ParaMotor) {
            if (!comando.Comentario) {
                ++executados;
                QString texto = comando.Texto;
                if (e_.BancoDados == MotorOracle) texto = Apara(TiraTerminadorOracle(texto));
                texto = Apara(TraduzComando(traducao, texto, sColuna, sTabela, bAtualizaNullFlag, bPermiteNulo,
                                            bIgnoraComando, sTabelaReorg));
                if (!bIgnoraComando) {
                    ctx_.visao.ComandoEmCurso(executados, log_.Linhas() - 1, texto);
                    ExecutaComando(texto, comando.Chave);
                }
            }
            ManutencaoAposComando();
        }

        // DB2 keeps its connection healthy by renewing it every thousand
        // statements and after a run of renamed constraints and indexes.
        if (executados % 1000 == 0 && e_.BancoDados == MotorDB2) Reconecta();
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

    if (e_.BancoDados == MotorInterbase || e_.BancoDados == MotorDB2) Reconecta();
    if (e_.BancoDados == MotorOracle) RecompilaGatilhosOracle(*b_.SQL, *b_.SQL2);
    ctx_.visao.LimpaComando();
    ctx_.visao.CursorEspera(false);
    if (!e_.bExecucaoAutomatica) ctx_.aviso.Mensagem(e_.sPvMsgFinalizado);
    log_.Fecha();
    resumo.FalhasRegistradas = log_.Linhas() - 1;
    if (e_.iPvIdioma == 2 && QFile::exists(resumo.CaminhoLog)) {
        if (!ctx_.sistema.AbreNoEditor(resumo.CaminhoLog)) {
            ctx_.aviso.Erro(e_.sPvMsgErroAbrirLog);
            throw Erro(e_.sPvMsgErroAbrirLog);
        }
    }
    return resumo;
}

} // namespace

ResumoExecucao ExecutaScript(ContextoExecucao &ctx) {
    Execucao execucao(ctx);
    return execucao.Roda();
}

} // namespace qv

#include "InicioExecucao.h"
#include "CatalogoMensagens.h"
#include "common/Motor.h"
#include "config/Conexao.h"
#include "config/Configuracoes.h"
#include "engine/Cabecalho.h"
#include "engine/Livro.h"
#include "engine/EspacoDisco.h"
#include "engine/ExecutaScript.h"
#include "engine/PaginasSemTabela.h"
#include "engine/LogExecucao.h"
#include "engine/TravaExecucao.h"
#include "platform/Cifra.h"
#include "platform/Sinais.h"
#include "scripts/Catalogo.h"
#include <QCoreApplication>
#include <optional>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(InicioExecucao)
};

// Said after a refusal whose cause comes from elsewhere.
QString NadaFoiMudado() { return Textos::tr("The run was not started and nothing was changed."); }

// A confirmation asked only of a database at one exact version. False when
// the run is to end. A failing version query is no reason to ask, nor to stop.
bool ConfirmaVersao(AmbienteExecucao &a, const QString &versao, const QString &texto) {
    ConjuntoDados &SQL = *a.banco.SQL;
    try {
        SQL.Fecha();
        SQL.DefineTexto(QStringLiteral(" select VERSAO FROM GER_DBVERSAO "));
        SQL.Abre();
        // The question is reached only on an exact match: "2.12" does not match "2.12U01". The
        // last argument makes No the default button, so pressing Enter by habit refuses the run.
        if (SQL.CampoTexto(QStringLiteral("VERSAO")) == versao &&
            !a.aviso.Confirma(LegendaConfirmacao(), texto, RotuloSim(), RotuloNao(), true))
            return false;
    } catch (const std::exception &) {
    }
    // Reached after another version, a Yes or a failed query, and leaves the dataset closed for
    // its next user.
    SQL.Fecha();
    return true;
}

// Any row returned means the index space exists. A failed query counts as absent and shows an
// error, but returns nothing to the caller, so the run goes on without it.
void SondaIndices(AmbienteExecucao &a, const QString &consulta, const QString &textoErro) {
    ConjuntoDados &SQL = *a.banco.SQL;
    SQL.Fecha();
    SQL.DefineTexto(consulta);
    try {
        SQL.Abre();
        a.estado.bPvVestraIndices = SQL.TemLinha();
    } catch (const std::exception &x) {
        a.estado.bPvVestraIndices = false;
        a.aviso.Erro(textoErro + MensagemDe(x));
    }
}

// The database's version as it stands now; empty when it cannot be read.
QString VersaoAtual(ConexaoBanco &conexao, ConjuntoDados &SQL) {
    // An empty answer is what makes IniciaExecucao try the lock's connection instead.
    if (!conexao.Aberta()) return {};
    try {
        SQL.Fecha();
        SQL.DefineTexto(QStringLiteral(" select VERSAO FROM GER_DBVERSAO "));
        SQL.Abre();
        QString versao = SQL.TemLinha() ? SQL.CampoTexto(QStringLiteral("VERSAO")) : QString();
        SQL.Fecha();
        return versao;
    } catch (const std::exception &) {
        SQL.Fecha();
        return {};
    }
}

// A run refused by the lock: who holds it, when the holder recorded itself,
// and how to end a connection that was left behind.
QString TextoTravaOcupada(const QString &base, const TravaExecucao &trava) {
    const QString dono = DescreveDonos(trava.Donos());
    if (dono.isEmpty())
        return Textos::tr("Another update of this database is running (%1): it holds the run lock.\n"
                          "This run was not started and nothing was changed. Wait for the other update to end; then "
                          "start this one again if it is still needed.")
            .arg(base);
    QString texto =
        Textos::tr("Another update of this database is running (%1): it holds the run lock, taken by %2.\n"
                   "This run was not started and nothing was changed. Wait for the other update to end; then "
                   "start this one again if it is still needed.")
            .arg(base, dono);
    if (!trava.DonoVivoAqui())
        texto += QLatin1Char(' ') +
                 Textos::tr("If that update no longer runs (its machine went down, or its network was lost: "
                            "the server keeps such a connection for hours), end its connection with "
                            "\"quorvane-cli executa --libera-trava\" and the /DIR= of this run, then start this "
                            "one again.");
    return texto;
}

// What the steps of a run start find on the way, for the run after them.
struct Preparo {
    ResultadoExecucao &r;
    std::optional<CifraLivro> cifra;
    QStringList script;
    ConferenciaLivro livro;
};

// A run start's refusal: nothing was changed. The reason is empty for a
// failed connection, whose own box said why.
struct Recusa {
    DesfechoExecucao Desfecho;
    QString Motivo;
};

// One step of a run start; a refusal ends the run there, and each box says
// only its own cause.
using Passo = std::optional<Recusa> (*)(AmbienteExecucao &, Preparo &);

std::optional<Recusa> ChaveDoLivro(AmbienteExecucao &a, Preparo &p) {
    ChaveLivroLida lida = LeChaveLivro(a.config);
    if (!lida.Cifra) {
        a.aviso.Erro(lida.Recusa);
        return Recusa{DesfechoExecucao::SemChaveLivro, QStringLiteral("no-ledger-key")};
    }
    p.cifra = std::move(lida.Cifra);
    return std::nullopt;
}

std::optional<Recusa> NomeiaLog(AmbienteExecucao &a, Preparo &) {
    EstadoExecucao &e = a.estado;
    e.sPvNomeLog = QStringLiteral("LogExecucao_") + a.sistema.Agora().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
                   QStringLiteral(".txt");
    PreencheFinalizado(e);
    e.CaminhoLogCriado.clear();
    return std::nullopt;
}

std::optional<Recusa> Conecta(AmbienteExecucao &a, Preparo &p) {
    if (!ConectaBanco(a.estado, a.banco, a.config, a.aviso)) return Recusa{DesfechoExecucao::SemConexao, {}};
    p.r.VersaoAntes = a.estado.sVersaoBanco;
    return std::nullopt;
}

// Up to date already: the version check would refuse it, and its box says so
// as always, but there is nothing to do and nothing to log. The script is
// assembled here, as this is where it is first compared with the database.
std::optional<Recusa> JaAtual(AmbienteExecucao &a, Preparo &p) {
    p.script = a.MontaScript ? a.MontaScript() : MontaStringComandos();
    const std::optional<QString> atual = RecusaDeBancoAtual(a.estado, p.script);
    if (!atual) return std::nullopt;
    a.aviso.Mensagem(*atual);
    p.r.VersaoDepois = a.estado.sVersaoBanco;
    return Recusa{DesfechoExecucao::Atual, QStringLiteral("already-current")};
}

// Finishing a killed run on Firebird: pages its cut-off table creation left
// behind would make the rerun build that table without columns, so the rerun
// would end "finished" on a broken schema. Refuse, and say how to clear them.
std::optional<Recusa> SemPaginasOrfas(AmbienteExecucao &a, Preparo &) {
    const EstadoExecucao &e = a.estado;
    if (!e.bRetomaExecucao || e.BancoDados != MotorInterbase) return std::nullopt;
    const QStringList ids = PaginasSemTabela(*a.banco.SQL2);
    if (ids.isEmpty()) return std::nullopt;
    a.aviso.Mensagem(AvisoPaginasSemTabela(ids, e.BaseDados) + QLatin1Char('\n') + NadaFoiMudado());
    return Recusa{DesfechoExecucao::Recusada, QStringLiteral("pages-without-table")};
}

std::optional<Recusa> Gravavel(AmbienteExecucao &a, Preparo &) {
    const QString recusa = RecusaSomenteLeitura(a.estado, *a.banco.SQL2);
    if (recusa.isEmpty()) return std::nullopt;
    a.aviso.Erro(recusa);
    return Recusa{DesfechoExecucao::Recusada, QStringLiteral("read-only")};
}

std::optional<Recusa> EspacoEmDisco(AmbienteExecucao &a, Preparo &) {
    const VerificacaoEspaco espaco =
        VerificaEspacoDisco(CaminhoLog(a.estado, a.sistema.CaminhoPrograma()), ArquivoBancoEmbutido(a.estado));
    if (!espaco.Nota.isEmpty()) a.visao.Nota(espaco.Nota);
    if (espaco.Falta.isEmpty()) return std::nullopt;
    a.aviso.Erro(espaco.Falta);
    return Recusa{DesfechoExecucao::SemEspaco, QStringLiteral("no-disk-space")};
}

std::optional<Recusa> Confirmacoes(AmbienteExecucao &a, Preparo &) {
    if (ConfirmaVersao(a, QStringLiteral("2.12"), TextoConfirmacaoVersao212()) &&
        ConfirmaVersao(a, QStringLiteral("3.01U02"), TextoConfirmacaoVersao301U02()))
        return std::nullopt;
    return Recusa{DesfechoExecucao::Declinada, QStringLiteral("question-declined")};
}

std::optional<Recusa> SondasDeIndices(AmbienteExecucao &a, Preparo &) {
    if (a.estado.BancoDados == MotorOracle)
        SondaIndices(
            a, QStringLiteral("select TABLESPACE_NAME  from DBA_DATA_FILES where TABLESPACE_NAME = 'VESTRAINDICES'"),
            TextoErroSondaOracle());
    if (a.estado.BancoDados == MotorSQLServer)
        SondaIndices(a, QStringLiteral("select name  from sys.database_files where upper(name) = 'VESTRAINDICES'"),
                     TextoErroSondaSQLServer());
    return std::nullopt;
}

std::optional<Recusa> AdotaScript(AmbienteExecucao &a, Preparo &p) {
    a.estado.StringComandos = p.script;
    return std::nullopt;
}

// A ledger that is there must be able to take the records before anything
// runs; one the script is still to make is looked at before the first keyed
// statement.
std::optional<Recusa> LivroUtilizavel(AmbienteExecucao &a, Preparo &p) {
    p.livro = ConfereLivro(a.estado.BancoDados, *a.banco.SQL2, a.estado.StringComandos);
    const QString recusa = RecusaLivro(p.livro);
    if (recusa.isEmpty()) return std::nullopt;
    a.aviso.Erro(recusa);
    return Recusa{DesfechoExecucao::Recusada, QStringLiteral("ledger-unusable")};
}

// The steps before the run lock, in the order a run start takes them.
constexpr Passo PassosDoInicio[] = {
    ChaveDoLivro,  NomeiaLog,    Conecta,         JaAtual,     SemPaginasOrfas, Gravavel,
    EspacoEmDisco, Confirmacoes, SondasDeIndices, AdotaScript, LivroUtilizavel,
};

} // namespace

// Without a usable key no run starts: every keyed success would go
// unrecorded, and the next run would log as failures the statements that had
// already taken effect.
ChaveLivroLida LeChaveLivro(const Configuracoes &config) {
    const QString chave = config.Valor(QStringLiteral("Livro/ChavePublica"));
    const QString onde = Textos::tr("[Livro] ChavePublica of %1").arg(config.Arquivo);
    ChaveLivroLida r;
    if (chave.trimmed().isEmpty()) {
        r.Recusa = Textos::tr("The ledger public key is not configured (%1).\nThe script was not run.").arg(onde);
        return r;
    }
    try {
        r.Cifra.emplace(chave);
    } catch (const Erro &e) {
        r.Recusa =
            Textos::tr("The ledger public key is not usable (%1): %2\nThe script was not run.").arg(onde, e.Mensagem());
        return r;
    }
    // Any 32 bytes decode as a key, but a point of small order (all zeros
    // among them) shares no secret with anyone: it seals nothing, and every
    // record of the run would fail. Sealing a probe text finds it. Opening
    // the probe would take the secret key, which only support holds.
    try {
        r.Cifra->DLL_Cript(QStringLiteral("probe"));
    } catch (const Erro &) {
        r.Cifra.reset();
        r.Recusa = Textos::tr("The ledger public key is not usable (%1): it seals nothing, so no statement "
                              "could be recorded (all zeros, or another point that is no key pair's public "
                              "half). Put there the ChavePublica line that \"quorvane-cli livro chaves\" "
                              "printed with the secret key support keeps.\nThe script was not run.")
                       .arg(onde);
    }
    return r;
}

QString RecusaLivro(const ConferenciaLivro &livro) {
    if (livro.Problema.isEmpty()) return {};
    return livro.Problema + QLatin1Char('\n') + NadaFoiMudado();
}

QString RecusaSomenteLeitura(const EstadoExecucao &e, ConjuntoDados &SQL) {
    if (e.BancoDados != MotorInterbase) return {};
    bool somenteLeitura = false;
    try {
        SQL.Fecha();
        SQL.DefineTexto(QStringLiteral("select MON$READ_ONLY from MON$DATABASE"));
        SQL.Abre();
        somenteLeitura = SQL.TemLinha() && SQL.CampoTexto(QStringLiteral("MON$READ_ONLY")) == u"1";
    } catch (const std::exception &) {
    }
    SQL.Fecha();
    if (!somenteLeitura) return {};
    return Textos::tr("The database %1 is read-only: an update cannot change anything in it. Make it read-write "
                      "(gfix -mode read_write, as its owner or SYSDBA), then start the update again.\nThe run was "
                      "not started and nothing was changed.")
        .arg(e.BaseDados);
}

ResultadoExecucao IniciaExecucao(AmbienteExecucao &a) {
    ResultadoExecucao r;
    Preparo p{r, {}, {}, {}};
    // Before Conecta connects again, so that an embedded file is not closed
    // and opened once more in between.
    TravaExecucao trava;
    trava.AbreAntes(*a.banco.SQLConnection);
    for (const Passo passo : PassosDoInicio)
        if (const std::optional<Recusa> recusa = passo(a, p)) {
            r.Desfecho = recusa->Desfecho;
            r.Motivo = recusa->Motivo;
            return r;
        }
    EstadoExecucao &e = a.estado;
    const ConferenciaLivro &livro = p.livro;

    switch (trava.Toma(*a.banco.SQLConnection, a.banco.SQLConnection->ArquivoSoDesteProcesso())) {
    case TravaExecucao::Estado::Tomada:
        if (const QString aviso = trava.AvisoEncerrados(); !aviso.isEmpty()) a.visao.Nota(aviso);
        break;
    case TravaExecucao::Estado::SemTrava: a.visao.Nota(trava.Motivo()); break;
    case TravaExecucao::Estado::Ocupada:
        a.aviso.Erro(TextoTravaOcupada(e.BaseDados, trava));
        r.Desfecho = DesfechoExecucao::Ocupada;
        r.Motivo = QStringLiteral("update-running");
        return r;
    }

    ContextoExecucao ctx{e,
                         a.banco,
                         a.aviso,
                         a.visao,
                         a.sistema,
                         *p.cifra,
                         [&a] { return DataServidor(a.estado, a.banco, a.sistema).date(); },
                         &SinalRecebido};
    if (!livro.Existe)
        ctx.ConfereLivro = [&a] {
            return ConfereLivroFeitoPeloScript(a.estado.BancoDados, *a.banco.SQL2, a.estado.StringComandos);
        };
    ctx.Trava = &trava;
    // From here on SIGINT, SIGTERM and SIGHUP stop the run between two
    // statements. Before, they end the program as by default: the questions
    // above must stay answerable with Ctrl-C, and nothing has been changed.
    const SinaisDaExecucao sinais;
    ResumoExecucao resumo;
    try {
        resumo = ExecutaScript(ctx);
    } catch (const ErroAbrirLog &x) {
        // The update is done; only showing its log failed.
        resumo = x.Resumo();
        r.ErroDoEditor = x.Mensagem();
    }
    r.Desfecho = resumo.Interrompida ? DesfechoExecucao::Interrompida
                 : resumo.Ocupada    ? DesfechoExecucao::Ocupada
                 : resumo.Parada     ? DesfechoExecucao::Recusada
                                     : DesfechoExecucao::Concluida;
    r.Motivo = resumo.Interrompida ? QStringLiteral("signal")
               : resumo.Ocupada    ? QStringLiteral("update-running")
               : resumo.Parada     ? (resumo.ChaveDaParada ? MotivoDaParada(e, resumo.ChaveDaParada)
                                                           : QStringLiteral("ledger-unusable"))
                                   : QStringLiteral("updated");
    // The test build's question answered No is the one stop a person chose.
    if (resumo.Parada && resumo.ChaveDaParada == ChaveCabecalho::VersaoAtualizacao)
        r.Desfecho = DesfechoExecucao::Declinada;
    r.FalhasRegistradas = resumo.FalhasRegistradas;
    r.Executados = resumo.Executados;
    r.SemRegistro = resumo.SemRegistro;
    r.CaminhoLog = resumo.CaminhoLog;
    // An interrupted run has closed its connection; the lock's still reads.
    r.VersaoDepois = VersaoAtual(*a.banco.SQLConnection, *a.banco.SQL);
    if (r.VersaoDepois.isEmpty() && trava.Conexao())
        r.VersaoDepois = VersaoAtual(*trava.Conexao(), *trava.Conexao()->CriaConjunto());
    return r;
}

QString MotivoDaParada(const EstadoExecucao &e, std::optional<ChaveCabecalho> chave) {
    switch (chave.value_or(ChaveCabecalho::VersaoBanco)) {
    case ChaveCabecalho::VersaoBanco:
        return InterrompidaPorEstaAtualizacao(e.sVersaoBanco, VersaoAtualizacaoDoScript(e.StringComandos))
                   ? QStringLiteral("interrupted-earlier")
                   : QStringLiteral("version-not-expected");
    case ChaveCabecalho::ReleaseBanco: return QStringLiteral("release");
    case ChaveCabecalho::VersaoAtualizacao: return QStringLiteral("test-build");
    case ChaveCabecalho::DataValidade: return QStringLiteral("validity-date");
    }
    return QStringLiteral("error");
}

int StatusDeSaida(const ResultadoExecucao &r) {
    switch (r.Desfecho) {
    // A statement that took effect without its record is logged as a failure
    // by the next run: a clean status would hide it.
    case DesfechoExecucao::Concluida: return r.FalhasRegistradas == 0 && r.SemRegistro == 0 ? 0 : 1;
    case DesfechoExecucao::Atual: return 0;
    case DesfechoExecucao::Interrompida: return StatusInterrompido;
    case DesfechoExecucao::SemChaveLivro:
    case DesfechoExecucao::SemConexao:
    case DesfechoExecucao::Recusada:
    case DesfechoExecucao::Declinada:
    case DesfechoExecucao::Ocupada:
    case DesfechoExecucao::SemEspaco: break;
    }
    return 2;
}

} // namespace qv

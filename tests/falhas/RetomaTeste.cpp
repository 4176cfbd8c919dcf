// Updates that did not finish, on the demo database and real embedded
// Firebird: a run of the product's script killed with SIGKILL at chosen
// moments (before, during and right after a CREATE TABLE, with the
// connection closed at a "FECHA;", right after the first mark of the update
// in progress), then the terminal program as a technician uses it: refused
// without --retoma, finished with it, and the database compared with one an
// uninterrupted run updated. A kill in the middle of a CREATE TABLE's commit
// can leave pages of no table behind; verifica must warn of them, and the
// database is finished after the gbak backup and restore it advises.
// verifica is checked on the same kinds of database: fresh, updated,
// interrupted.
//
// The killed run is this test program started again in a mode of its own:
// the run start of quorvane-cli executa with the same settings, on a
// connection that lets the real driver do everything and only watches the
// statements go by, to kill the process at the chosen one.
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "common/Erro.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "platform/ConexaoQt.h"
#include "platform/PortaVisao.h"
#include "ConexaoRepassada.h"
#include "scripts/Catalogo.h"
#include "tests/support/Gravadores.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/ProgramaDeTeste.h"
#include "tests/support/SistemaSemPausa.h"
#include "tests/support/Traducao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace qv;
using qv::falhas::ConexaoRepassada;
using qv::teste::NoIdiomaDoPrograma;

// The program's sentence for a database an earlier run of this update (to
// 5.05) left part-way.
QString NaoTerminou() {
    return teste::NoIdiomaDoPrograma(
               "Cabecalho",
               "An earlier run of this update to %1 did not finish: it left the database at %1X. To finish "
               "it, run \"quorvane-cli executa --retoma\" (in the window: quorvane /RETOMA). The README "
               "section \"An update that did not finish\" says how to see first what was applied "
               "(quorvane-cli verifica) and how to go on.")
        .arg(QStringLiteral("5.05"));
}

// ---------------------------------------------------------------------------
// The run that kills itself.

// Where the run dies: at the `vez`-th statement whose text (as executed)
// begins with `prefixo`: "antes" before it is executed, "depois" as soon as
// it has been committed (with its ledger record, where the two share a
// transaction), "durante"
// `atrasoUs` microseconds after it was handed to the driver, "reabre" when
// the connection is next opened after it (a "FECHA;" that closed it).
struct Gatilho {
    QString modo, prefixo;
    int vez = 1;
    int atrasoUs = 0;
    QString marca; // written just before the kill, so the test knows it fired
};

class Vigia {
public:
    explicit Vigia(Gatilho g) : g_(std::move(g)) {}

    void Antes(const QString &texto) {
        if (!texto.startsWith(g_.prefixo) || ++vistos_ != g_.vez) return;
        alvo_ = true;
        if (g_.modo == QLatin1String("antes")) Mata();
        if (g_.modo == QLatin1String("durante")) {
            const int atraso = g_.atrasoUs;
            const QByteArray marca = QFile::encodeName(g_.marca);
            std::thread([atraso, marca] {
                ::usleep(useconds_t(atraso));
                EscreveMarca(marca);
                ::kill(::getpid(), SIGKILL);
            }).detach();
        }
    }
    void Depois() {
        if (alvo_ && g_.modo == QLatin1String("depois")) {
            if (emTransacao_) aoConfirmar_ = true;
            else Mata();
        }
        alvo_ = false;
        if (vistos_ >= g_.vez && g_.modo == QLatin1String("reabre")) armado_ = true;
    }
    void AoAbrir() {
        if (armado_) Mata();
    }
    void Transacao(bool aberta) { emTransacao_ = aberta; }
    void Confirmada() {
        emTransacao_ = false;
        if (aoConfirmar_) Mata();
    }

private:
    static void EscreveMarca(const QByteArray &caminho) {
        if (FILE *f = std::fopen(caminho.constData(), "w")) std::fclose(f);
    }
    void Mata() {
        EscreveMarca(QFile::encodeName(g_.marca));
        ::kill(::getpid(), SIGKILL);
    }

    Gatilho g_;
    int vistos_ = 0;
    bool alvo_ = false, armado_ = false;
    bool emTransacao_ = false, aoConfirmar_ = false;
};

class ConjuntoVigiado final : public ConjuntoDados {
public:
    ConjuntoVigiado(std::unique_ptr<ConjuntoDados> real, Vigia &vigia) : real_(std::move(real)), vigia_(vigia) {}
    void Abre() override { real_->Abre(); }
    void Fecha() override { real_->Fecha(); }
    bool Aberto() const override { return real_->Aberto(); }
    void ExecutaPreparado() override {
        vigia_.Antes(Texto());
        real_->ExecutaPreparado();
        vigia_.Depois();
    }
    void ExecutaPreparadoMantido() override {
        vigia_.Antes(Texto());
        real_->ExecutaPreparadoMantido();
        vigia_.Depois();
    }
    void DefineParametro(const QString &nome, const QVariant &valor) override { real_->DefineParametro(nome, valor); }
    bool TemLinha() const override { return real_->TemLinha(); }
    void Proxima() override { real_->Proxima(); }
    bool TemColuna(const QString &nome) const override { return real_->TemColuna(nome); }
    QVariant Campo(const QString &nome) const override { return real_->Campo(nome); }
    QVariant CampoIndice(int indice) const override { return real_->CampoIndice(indice); }

protected:
    void AoDefinirTexto() override { real_->DefineTexto(Texto()); }

private:
    std::unique_ptr<ConjuntoDados> real_;
    Vigia &vigia_;
};

class ConexaoVigiada final : public ConexaoRepassada {
public:
    ConexaoVigiada(std::unique_ptr<ConexaoBanco> real, Vigia &vigia)
        : ConexaoRepassada(std::move(real)), vigia_(vigia) {}
    void Abre() override {
        vigia_.AoAbrir();
        ConexaoRepassada::Abre();
    }
    void ExecutaDireto(const QString &texto) override {
        vigia_.Antes(texto);
        Real().ExecutaDireto(texto);
        vigia_.Depois();
    }
    std::unique_ptr<ConjuntoDados> CriaConjunto() override {
        return std::make_unique<ConjuntoVigiado>(Real().CriaConjunto(), vigia_);
    }
    bool IniciaTransacao() override {
        const bool aberta = Real().IniciaTransacao();
        vigia_.Transacao(aberta);
        return aberta;
    }
    void ConfirmaTransacao() override {
        Real().ConfirmaTransacao();
        vigia_.Confirmada();
    }
    void DesfazTransacao() override {
        Real().DesfazTransacao();
        vigia_.Transacao(false);
    }

private:
    Vigia &vigia_;
};

// teste_retoma --interrompe DIR INI MODO PREFIXO VEZ ATRASO_US MARCA
int RodaEMorre(const QStringList &a) {
    if (a.size() != 7) {
        std::fprintf(stderr, "usage: teste_retoma --interrompe DIR INI MODO PREFIXO VEZ ATRASO_US MARCA\n");
        return 2;
    }
    const QString dir = a[0];
    Vigia vigia(Gatilho{a[2], a[3], a[4].toInt(), a[5].toInt(), a[6]});
    try {
        const Configuracoes config = Configuracoes::Carrega(a[1]);
        EstadoExecucao estado;
        PreparaEstadoDeCriacao(estado, config.SenhaPadraoBanco, Idioma);
        ComponentesBanco banco(std::make_unique<ConexaoVigiada>(std::make_unique<ConexaoQt>(config.Odbc), vigia));
        VisaoMuda visao;
        teste::AvisoQueImprime aviso;
        teste::SistemaSemPausa sistema;
        SequenciaInicial(estado, banco, config, {QStringLiteral("/DIR=") + dir, QStringLiteral("/EXE=AUTO")}, visao,
                         aviso);
        AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema};
        IniciaExecucao(ambiente);
    } catch (const Erro &e) {
        std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.Mensagem()));
        return 3;
    }
    std::fprintf(stderr, "the run ended without meeting %s %s\n", qPrintable(a[2]), qPrintable(a[3]));
    return 4;
}

// ---------------------------------------------------------------------------
// The test's side.

// The suite's build of the program: the script's pause is none of these tests' subject.
const QString Cli = QStringLiteral(QUORVANE_CLI_SEM_PAUSA);

QString IniDoPrograma() { return QFileInfo(Cli).absolutePath() + QStringLiteral("/quorvane.ini"); }

// A demo database of its own: a copy of one fresh demo file, its conexao.dat
// and its own lock directory for the embedded engine.
class Banco {
public:
    explicit Banco(const QString &modelo) {
        if (!dir_.isValid()) throw Erro(QStringLiteral("no temporary directory"));
        arquivo_ = dir_.filePath(QStringLiteral("QUORVANE.FDB"));
        QDir(dir_.path()).mkpath(QStringLiteral("lock"));
        if (!QFile::copy(modelo, arquivo_)) throw Erro(QStringLiteral("cannot copy ") + modelo);
        QFile(arquivo_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile conexao(dir_.filePath(QStringLiteral("conexao.dat")));
        if (!conexao.open(QIODevice::WriteOnly))
            throw Erro(QStringLiteral("cannot write conexao.dat in ") + dir_.path());
        conexao.write(QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(arquivo_).toUtf8());
    }
    QString Dir() const { return dir_.path(); }
    const QString &Arquivo() const { return arquivo_; }
    QProcessEnvironment Ambiente() const {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
        return amb;
    }
    // Rows of a query through isql-fb, trimmed, blanks made one.
    QStringList Consulta(const QString &sql) const {
        const QString saida =
            teste::Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET HEADING OFF;\n%2\n").arg(arquivo_, sql),
                        {QStringLiteral("-ch"), QStringLiteral("UTF8")}, Ambiente());
        QStringList linhas;
        for (const QString &l : saida.split(QLatin1Char('\n')))
            if (!l.simplified().isEmpty()) linhas << l.simplified();
        return linhas;
    }
    QString Versao() const {
        return Consulta(QStringLiteral("SELECT VERSAO FROM GER_DBVERSAO;")).join(QLatin1Char('|'));
    }
    int LinhasDoLivro() const {
        return Consulta(QStringLiteral("SELECT COUNT(*) FROM GER_SQL_EXECUTADO;")).value(0).toInt();
    }
    // Relation ids that have pages but no table: what a kill in the middle
    // of a CREATE TABLE's commit can leave behind.
    QStringList PaginasSemTabela() const {
        return Consulta(QStringLiteral("SELECT DISTINCT P.RDB$RELATION_ID FROM RDB$PAGES P WHERE NOT EXISTS"
                                       " (SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_ID = P.RDB$RELATION_ID)"
                                       " ORDER BY 1;"));
    }
    // The remedy the README gives for them: a backup and a restore with gbak,
    // the restored file taking the database's place.
    void RestauraComGbak() const {
        const QString copia = dir_.filePath(QStringLiteral("copia.fbk")),
                      restaurado = dir_.filePath(QStringLiteral("RESTAURADO.FDB"));
        for (const QStringList &a : {QStringList{QStringLiteral("-b"), arquivo_, copia},
                                     QStringList{QStringLiteral("-c"), copia, restaurado}}) {
            QProcess p;
            p.setProcessEnvironment(Ambiente());
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("gbak"), QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + a);
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                throw Erro(QStringLiteral("gbak %1: %2").arg(a.join(QLatin1Char(' ')), QString::fromUtf8(p.readAll())));
        }
        if (!QFile::remove(arquivo_) || !QFile::rename(restaurado, arquivo_) || !QFile::remove(copia))
            throw Erro(QStringLiteral("the restored database could not take the place of ") + arquivo_);
    }
    QStringList Arquivos() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); }

    // What an update leaves behind and a rerun must reproduce: tables,
    // columns (type, size, nullability, default), constraints (kind, table,
    // index, check condition), indexes with their columns, sequences,
    // routines, the version row (without its time), the row count of every
    // table, and the ledger's keys.
    QStringList Impressao() const {
        QStringList r = Consulta(teste::ConsultaEsquema({.descricoes = false, .indicesDoMotor = true}) +
                                 QStringLiteral("SELECT 'VER ' || VERSAO || ' ' || RELEASE_BANCO FROM GER_DBVERSAO;"));
        QString contagens;
        for (const QString &linha : r)
            if (linha.startsWith(QLatin1String("TAB ")))
                contagens += QStringLiteral("SELECT 'ROWS %1 ' || COUNT(*) FROM %1;\n").arg(linha.mid(4));
        // The ledger exists from the update's first statements on.
        if (r.contains(QStringLiteral("TAB GER_SQL_EXECUTADO")))
            contagens += QStringLiteral("SELECT 'KEY ' || GUID_SQL FROM GER_SQL_EXECUTADO ORDER BY 1;");
        r << Consulta(contagens);
        return r;
    }

private:
    QTemporaryDir dir_;
    QString arquivo_;
};

// The lines of one fingerprint that the other lacks, for a readable failure.
QString Diferencas(const QStringList &esperada, const QStringList &obtida) {
    QString r;
    for (const QString &l : esperada)
        if (!obtida.contains(l)) r += QStringLiteral("  missing: ") + l + QLatin1Char('\n');
    for (const QString &l : obtida)
        if (!esperada.contains(l)) r += QStringLiteral("  extra:   ") + l + QLatin1Char('\n');
    return r;
}

struct Saida {
    int status = -1;
    bool terminou = false; // ended by itself
    QString saida, erros;
    QString Relato() const {
        return QStringLiteral("status %1 %2\n--- stdout ---\n%3\n--- stderr (tail) ---\n%4")
            .arg(status)
            .arg(terminou ? QString() : QStringLiteral("(killed or timed out)"), saida.right(3000), erros.right(3000));
    }
};

// Started processes, waited for together: the runs of one test go side by
// side, each on its own database and lock directory.
class Lote {
public:
    void Inicia(const QString &programa, const QStringList &argumentos, const Banco &banco) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(banco.Ambiente());
        p->setWorkingDirectory(banco.Dir());
        p->start(programa, argumentos);
        p->closeWriteChannel();
        processos_.push_back(std::move(p));
    }
    std::vector<Saida> Espera() {
        std::vector<Saida> r;
        for (auto &p : processos_) {
            Saida s;
            if (!p->waitForFinished(400000)) {
                p->kill();
                p->waitForFinished();
            }
            s.terminou = p->exitStatus() == QProcess::NormalExit;
            s.status = s.terminou ? p->exitCode() : -1;
            s.saida = QString::fromUtf8(p->readAllStandardOutput());
            s.erros = QString::fromUtf8(p->readAllStandardError());
            r.push_back(s);
        }
        processos_.clear();
        return r;
    }

private:
    std::vector<std::unique_ptr<QProcess>> processos_;
};

Saida Executa(const QStringList &argumentos, const Banco &banco) {
    Lote l;
    l.Inicia(Cli, argumentos, banco);
    return l.Espera().front();
}

QStringList Atualiza(const Banco &b, bool retoma) {
    QStringList a{QStringLiteral("executa"), QStringLiteral("/DIR=") + b.Dir(), QStringLiteral("/EXE=AUTO")};
    if (retoma) a << QStringLiteral("--retoma");
    return a;
}

// The failure lines of the newest log in the database's folder.
QStringList FalhasDoUltimoLog(const Banco &b) {
    const QStringList logs = QDir(b.Dir()).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files, QDir::Name);
    if (logs.isEmpty()) return {QStringLiteral("<no log>")};
    QStringList linhas = qv::teste::LinhasDoLog(QDir(b.Dir()).filePath(logs.last()));
    if (!linhas.isEmpty()) linhas.removeFirst();
    return linhas;
}

class Retoma : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modelo_ = std::make_unique<QTemporaryDir>();
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        QDir(modelo_->path()).mkpath(QStringLiteral("lock"));
        amb.insert(QStringLiteral("FIREBIRD_LOCK"), modelo_->filePath(QStringLiteral("lock")));
        try {
            qv::teste::CriaBancoDemo(modelo_->filePath(QStringLiteral("demo/QUORVANE.FDB")), amb);
        } catch (const qv::Erro &x) {
            erroModelo_ = x.Mensagem();
        }
    }
    static void TearDownTestSuite() { modelo_.reset(); }
    void SetUp() override { ASSERT_TRUE(erroModelo_.isEmpty()) << qPrintable(erroModelo_); }

    static QString Modelo() { return modelo_->filePath(QStringLiteral("demo/QUORVANE.FDB")); }

    // Starts the self-killing run on `b` (to be waited for in `lote`).
    static void IniciaInterrompida(Lote &lote, const Banco &b, const Gatilho &g) {
        lote.Inicia(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--interrompe"), b.Dir(), IniDoPrograma(), g.modo, g.prefixo,
                     QString::number(g.vez), QString::number(g.atrasoUs), Marca(b)},
                    b);
    }
    static QString Marca(const Banco &b) { return b.Dir() + QStringLiteral("/morto"); }

    static std::unique_ptr<QTemporaryDir> modelo_;
    static QString erroModelo_;
};
std::unique_ptr<QTemporaryDir> Retoma::modelo_;
QString Retoma::erroModelo_;

struct Verificacao {
    Saida texto, json;
    QJsonObject o;
};
Verificacao Verifica(const Banco &b);

struct Momento {
    const char *nome;
    Gatilho gatilho;
    int falhasAoRetomar; // failures the --retoma run logs; -1: none or one, the kill's moment decides
};

TEST_F(Retoma, ExecucaoMortaTerminadaComRetomaIgualAUmaSemInterrupcao) {
    const Momento momentos[] = {
        {"before a CREATE TABLE", {QStringLiteral("antes"), QStringLiteral("CREATE TABLE FAT_CFOP"), 1, 0, {}}, 0},
        // The table committed with its ledger record: the rerun finds it
        // recorded, silently.
        {"right after a CREATE TABLE", {QStringLiteral("depois"), QStringLiteral("CREATE TABLE PEC_NCM"), 1, 0, {}}, 0},
        // Where in the commit these land varies from run to run. The engine
        // can keep pages of the table it was creating: the next table created
        // gets their id and is built without columns. verifica warns of them,
        // and the database goes through gbak before it is finished.
        {"while a CREATE TABLE commits (1.5 ms)",
         {QStringLiteral("durante"), QStringLiteral("CREATE TABLE OFI_CHECKLIST"), 1, 1500, {}},
         -1},
        {"while a CREATE TABLE commits (3 ms)",
         {QStringLiteral("durante"), QStringLiteral("CREATE TABLE OFI_CHECKLIST"), 1, 3000, {}},
         -1},
        {"while a CREATE TABLE commits (6 ms)",
         {QStringLiteral("durante"), QStringLiteral("CREATE TABLE OFI_CHECKLIST"), 1, 6000, {}},
         -1},
        {"at a FECHA with the connection closed",
         {QStringLiteral("reabre"), QStringLiteral("CREATE TABLE GER_FERIADO"), 1, 0, {}},
         0},
        // The mark of the update in progress committed with its record: the
        // rerun executes it again, and finds it recorded, silently.
        {"right after the update marked itself",
         {QStringLiteral("depois"), QStringLiteral("UPDATE GER_DBVERSAO SET VERSAO = '5.05X'"), 1, 0, {}},
         0},
        {"after the pause, before reference data",
         {QStringLiteral("antes"), QStringLiteral("INSERT INTO VEI_MODELO"), 3, 0, {}},
         0},
    };
    constexpr int N = int(std::size(momentos));
    int restaurados = 0;

    const Banco referencia(Modelo());
    std::vector<std::unique_ptr<Banco>> bancos;
    Lote lote;
    lote.Inicia(Cli, Atualiza(referencia, false), referencia);
    for (const Momento &m : momentos) {
        bancos.push_back(std::make_unique<Banco>(Modelo()));
        IniciaInterrompida(lote, *bancos.back(), m.gatilho);
    }
    const std::vector<Saida> primeiras = lote.Espera();
    ASSERT_EQ(primeiras[0].status, 0) << qPrintable(primeiras[0].Relato());
    const QStringList esperada = referencia.Impressao();
    ASSERT_GT(esperada.size(), 300);

    for (int i = 0; i < N; ++i) {
        SCOPED_TRACE(momentos[i].nome);
        const Banco &b = *bancos[i];
        ASSERT_TRUE(QFile::exists(Marca(b))) << "the kill never came: " << qPrintable(primeiras[i + 1].Relato());
        EXPECT_FALSE(primeiras[i + 1].terminou);
        ASSERT_EQ(b.Versao(), QStringLiteral("5.05X"));

        // Without --retoma the database is refused as before, and the
        // refusal says what happened and what to do; nothing is touched.
        const int livro = b.LinhasDoLivro();
        const Saida recusada = Executa(Atualiza(b, false), b);
        EXPECT_EQ(recusada.status, 2) << qPrintable(recusada.Relato());
        EXPECT_TRUE(recusada.erros.contains(QStringLiteral("Versão Atual do Banco [5.05X]")))
            << qPrintable(recusada.Relato());
        EXPECT_TRUE(recusada.erros.contains(NaoTerminou())) << qPrintable(recusada.Relato());
        EXPECT_TRUE(recusada.erros.contains(QStringLiteral("quorvane-cli executa --retoma")))
            << qPrintable(recusada.Relato());
        EXPECT_EQ(b.Versao(), QStringLiteral("5.05X"));
        EXPECT_EQ(b.LinhasDoLivro(), livro);

        const QStringList semTabela = b.PaginasSemTabela();
        const QJsonArray avisos = Verifica(b).o[QStringLiteral("warnings")].toArray();
        if (semTabela.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << qPrintable(avisos.first().toString());
        } else {
            ++restaurados;
            ASSERT_EQ(avisos.size(), 1);
            const QString paginas = teste::NoIdiomaDoPrograma(
                "PaginasSemTabela",
                "The database holds pages of relation id %1 that belong to no table: a table creation was cut off "
                "(a killed run). Firebird gives that id to the next table created and builds it without its columns, "
                "so a run would leave that table unusable. Before any run, back the database up and restore it: "
                "gbak -b -user SYSDBA %2 copia.fbk, then gbak -c -user SYSDBA copia.fbk on a new file, and point "
                "conexao.dat at it.");
            const QString semTabelaDiz =
                paginas.left(paginas.indexOf(QStringLiteral("%2"))).arg(semTabela.join(QStringLiteral(", ")));
            EXPECT_TRUE(avisos[0].toString().contains(semTabelaDiz)) << qPrintable(avisos[0].toString());
            EXPECT_TRUE(avisos[0].toString().contains(QStringLiteral("gbak -b"))) << qPrintable(avisos[0].toString());
            // --retoma refuses such a database too, and touches nothing.
            const Saida semGbak = Executa(Atualiza(b, true), b);
            EXPECT_EQ(semGbak.status, 2) << qPrintable(semGbak.Relato());
            EXPECT_TRUE(semGbak.erros.contains(semTabelaDiz)) << qPrintable(semGbak.Relato());
            EXPECT_EQ(b.Versao(), QStringLiteral("5.05X"));
            EXPECT_EQ(b.LinhasDoLivro(), livro);
            b.RestauraComGbak();
            EXPECT_TRUE(b.PaginasSemTabela().isEmpty());
        }
    }
    std::printf("[ info     ] %d of %d killed databases held pages of no table and went through gbak\n", restaurados,
                N);

    for (const auto &b : bancos) lote.Inicia(Cli, Atualiza(*b, true), *b);
    const std::vector<Saida> retomadas = lote.Espera();
    for (int i = 0; i < N; ++i) {
        SCOPED_TRACE(momentos[i].nome);
        const Banco &b = *bancos[i];
        const QStringList falhas = FalhasDoUltimoLog(b);
        if (momentos[i].falhasAoRetomar >= 0) {
            EXPECT_EQ(falhas.size(), momentos[i].falhasAoRetomar) << qPrintable(falhas.join(QLatin1Char('\n')));
            for (const QString &f : falhas) EXPECT_TRUE(f.contains(momentos[i].gatilho.prefixo)) << qPrintable(f);
        } else {
            EXPECT_LE(falhas.size(), 1) << qPrintable(falhas.join(QLatin1Char('\n')));
        }
        EXPECT_EQ(retomadas[i].status, falhas.isEmpty() ? 0 : 1) << qPrintable(retomadas[i].Relato());
        // A run that could not finish either is finished by the next one.
        if (b.Versao() == QStringLiteral("5.05X")) {
            const Saida segunda = Executa(Atualiza(b, true), b);
            EXPECT_TRUE(segunda.status == 0 || segunda.status == 1) << qPrintable(segunda.Relato());
        }
        // A statement a kill can leave committed without its ledger record
        // (one that commits by itself, before its record) fails on the rerun
        // ("already exists") and is logged: the ledger never learns of it.
        // Everything else is as an uninterrupted run left it.
        QStringList semRegistro;
        static const QRegularExpression guid(QStringLiteral("GUID: ([0-9A-F-]+) "));
        for (const QString &f : falhas) {
            const QRegularExpressionMatch m = guid.match(f);
            if (m.hasMatch()) semRegistro << QStringLiteral("KEY ") + m.captured(1);
        }
        QStringList esperadaAqui;
        for (const QString &l : esperada) {
            if (semRegistro.contains(l)) continue;
            if (l.startsWith(QLatin1String("ROWS GER_SQL_EXECUTADO ")) && !semRegistro.isEmpty())
                esperadaAqui << QStringLiteral("ROWS GER_SQL_EXECUTADO %1")
                                    .arg(l.section(QLatin1Char(' '), 2).toInt() - semRegistro.size());
            else esperadaAqui << l;
        }
        EXPECT_EQ(semRegistro.size(), falhas.size()) << qPrintable(falhas.join(QLatin1Char('\n')));
        const QStringList obtida = b.Impressao();
        EXPECT_TRUE(obtida == esperadaAqui) << qPrintable(Diferencas(esperadaAqui, obtida));
    }
}

// ---------------------------------------------------------------------------
// verifica

Verificacao Verifica(const Banco &b) {
    Verificacao v;
    v.texto = Executa({QStringLiteral("verifica"), QStringLiteral("/DIR=") + b.Dir()}, b);
    v.json = Executa({QStringLiteral("verifica"), QStringLiteral("/DIR=") + b.Dir(), QStringLiteral("--json")}, b);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(v.json.saida.toUtf8(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << qPrintable(v.json.Relato());
    EXPECT_TRUE(doc.isObject()) << qPrintable(v.json.Relato());
    v.o = doc.object();
    return v;
}

// The figures of the text report, which must be the JSON object's.
void ComparaTextoEJson(const Verificacao &v) {
    const QJsonObject livro = v.o;
    const QString linha =
        NoIdiomaDoPrograma("Verifica",
                           "Ledger:          %1 of the script's %2 keyed statements recorded, %3 not recorded\n")
            .arg(livro[QStringLiteral("recorded")].toInt())
            .arg(livro[QStringLiteral("keyed")].toInt())
            .arg(livro[QStringLiteral("not_recorded")].toInt());
    EXPECT_TRUE(v.texto.saida.contains(linha)) << qPrintable(linha) << "\n" << qPrintable(v.texto.Relato());
    const QString achada =
        NoIdiomaDoPrograma("Verifica", "Found:           version %1, release %2\n")
            .arg(v.o[QStringLiteral("version_before")].toString(), v.o[QStringLiteral("release_found")].toString());
    EXPECT_TRUE(v.texto.saida.contains(achada)) << qPrintable(achada) << "\n" << qPrintable(v.texto.Relato());
    EXPECT_TRUE(v.texto.saida.contains(
        NoIdiomaDoPrograma("Verifica", "Database:        %1 (%2)\n")
            .arg(v.o[QStringLiteral("database")].toString(), QStringLiteral("Firebird/InterBase"))))
        << qPrintable(v.texto.Relato());
    EXPECT_EQ(v.texto.status, v.json.status);
    const bool atual = v.o[QStringLiteral("outcome")].toString() == QLatin1String("current");
    EXPECT_EQ(v.o[QStringLiteral("would_run")].toBool() || atual, v.texto.status == 0);
    EXPECT_EQ(v.o[QStringLiteral("exit_status")].toInt(), v.texto.status);
    // The report ends with the record's line.
    EXPECT_TRUE(v.texto.saida.trimmed()
                    .section(QLatin1Char('\n'), -1)
                    .startsWith(QStringLiteral("outcome=%1 ").arg(v.o[QStringLiteral("outcome")].toString())))
        << qPrintable(v.texto.Relato());
    if (!v.o[QStringLiteral("would_run")].toBool()) {
        // The message a run would show, indented under the verdict.
        const QString mensagem = v.o[QStringLiteral("message")].toString();
        ASSERT_FALSE(mensagem.isEmpty());
        EXPECT_TRUE(v.texto.saida.contains(QStringLiteral("    ") +
                                           QString(mensagem).replace(QLatin1Char('\n'), QStringLiteral("\n    "))))
            << qPrintable(v.texto.Relato());
    }
}

TEST_F(Retoma, VerificaNovoAtualizadoEInterrompido) {
    const Banco novo(Modelo()), atualizado(Modelo()), interrompido(Modelo());
    const QString versao = QStringLiteral("SELECT VERSAO || ' ' || RELEASE_BANCO FROM GER_DBVERSAO;");
    Lote lote;
    lote.Inicia(Cli, Atualiza(atualizado, false), atualizado);
    IniciaInterrompida(lote, interrompido,
                       {QStringLiteral("antes"), QStringLiteral("CREATE TABLE FAT_CFOP"), 1, 0, {}});
    const std::vector<Saida> feitas = lote.Espera();
    ASSERT_EQ(feitas[0].status, 0) << qPrintable(feitas[0].Relato());
    ASSERT_TRUE(QFile::exists(Marca(interrompido))) << qPrintable(feitas[1].Relato());

    // A fresh demo: the run would start, nothing is recorded, there is no
    // ledger yet and that is said. verifica leaves the database as it was
    // and writes no file.
    const QStringList antes = novo.Impressao();
    const QStringList arquivos = novo.Arquivos();
    const Verificacao n = Verifica(novo);
    EXPECT_EQ(n.texto.status, 0) << qPrintable(n.texto.Relato());
    EXPECT_TRUE(n.texto.saida.contains(NoIdiomaDoPrograma("Verifica", "Verdict:         the run would start\n")))
        << qPrintable(n.texto.Relato());
    const QString semLivro =
        NoIdiomaDoPrograma("Verifica", "                 (%1 could not be read, so none counts as recorded; a "
                                       "database no update has reached has no ledger yet: %2)\n")
            .arg(QStringLiteral("GER_SQL_EXECUTADO"), QStringLiteral("QVERRO"));
    EXPECT_TRUE(n.texto.saida.contains(semLivro.left(semLivro.indexOf(QStringLiteral("QVERRO")))))
        << qPrintable(n.texto.Relato());
    const QJsonObject livroNovo = n.o;
    const int chaves = livroNovo[QStringLiteral("keyed")].toInt();
    EXPECT_GT(chaves, 300);
    EXPECT_EQ(livroNovo[QStringLiteral("recorded")].toInt(), 0);
    EXPECT_EQ(livroNovo[QStringLiteral("not_recorded")].toInt(), chaves);
    EXPECT_FALSE(livroNovo[QStringLiteral("ledger_readable")].toBool());
    const struct {
        const char *campo, *valor;
    } campos[] = {{"version_before", "5.04"}, {"release_found", "0"},     {"version_expected", "5.04"},
                  {"release_expected", "0"},  {"version_target", "5.05"}, {"engine", "firebird"}};
    for (const auto &c : campos) EXPECT_EQ(n.o[QLatin1String(c.campo)].toString(), QLatin1String(c.valor)) << c.campo;
    EXPECT_EQ(n.o[QStringLiteral("database")].toString(), novo.Arquivo());
    EXPECT_FALSE(n.o[QStringLiteral("test_build")].toBool());
    EXPECT_FALSE(n.o[QStringLiteral("interrupted")].toBool());
    ComparaTextoEJson(n);
    const QStringList depois = novo.Impressao();
    EXPECT_TRUE(depois == antes) << qPrintable(Diferencas(antes, depois));
    EXPECT_EQ(novo.Arquivos(), arquivos);

    // Updated: up to date (already at 5.05), status 0, every key a run
    // records is in the ledger, and --retoma would not run it either.
    const Verificacao a = Verifica(atualizado);
    EXPECT_EQ(a.texto.status, 0) << qPrintable(a.texto.Relato());
    EXPECT_EQ(a.o[QStringLiteral("outcome")].toString(), QStringLiteral("current"));
    EXPECT_EQ(a.o[QStringLiteral("reason")].toString(), QStringLiteral("already-current"));
    const QJsonObject livroAtualizado = a.o;
    EXPECT_TRUE(livroAtualizado[QStringLiteral("ledger_readable")].toBool());
    EXPECT_EQ(livroAtualizado[QStringLiteral("keyed")].toInt(), chaves);
    EXPECT_EQ(livroAtualizado[QStringLiteral("recorded")].toInt(), chaves);
    EXPECT_EQ(livroAtualizado[QStringLiteral("recorded")].toInt(), atualizado.LinhasDoLivro());
    EXPECT_EQ(a.o[QStringLiteral("version_before")].toString(), QStringLiteral("5.05"));
    EXPECT_TRUE(a.o[QStringLiteral("message")].toString().contains(QStringLiteral("[5.05]")));
    EXPECT_FALSE(a.o[QStringLiteral("message")].toString().contains(NaoTerminou()));
    EXPECT_FALSE(a.o[QStringLiteral("would_run_with_retoma")].toBool());
    EXPECT_TRUE(a.texto.saida.contains(NoIdiomaDoPrograma(
        "Verifica", "Verdict:         up to date: nothing to do (a run would show this and change nothing):\n")))
        << qPrintable(a.texto.Relato());
    ComparaTextoEJson(a);

    // Interrupted: refused with the sentence; --retoma would run it; the
    // recorded count is the ledger's.
    const QStringList antesInterrompido = interrompido.Impressao();
    const Verificacao i = Verifica(interrompido);
    EXPECT_EQ(i.texto.status, 2) << qPrintable(i.texto.Relato());
    EXPECT_EQ(i.o[QStringLiteral("version_before")].toString(), QStringLiteral("5.05X"));
    EXPECT_TRUE(i.o[QStringLiteral("interrupted")].toBool());
    EXPECT_TRUE(i.o[QStringLiteral("would_run_with_retoma")].toBool());
    EXPECT_EQ(i.o[QStringLiteral("reason")].toString(), QStringLiteral("interrupted-earlier"));
    const QString mensagem = i.o[QStringLiteral("message")].toString();
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Versão do Banco de Dados Incorreta!"))) << qPrintable(mensagem);
    EXPECT_TRUE(mensagem.contains(NaoTerminou())) << qPrintable(mensagem);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("quorvane-cli executa --retoma"))) << qPrintable(mensagem);
    EXPECT_TRUE(i.texto.saida.contains(
        NoIdiomaDoPrograma("Verifica", "With --retoma:   the run would start (quorvane-cli executa --retoma)\n")))
        << qPrintable(i.texto.Relato());
    const QJsonObject livro = i.o;
    const int gravadas = interrompido.LinhasDoLivro();
    EXPECT_GT(gravadas, 0);
    EXPECT_EQ(livro[QStringLiteral("recorded")].toInt(), gravadas);
    EXPECT_EQ(livro[QStringLiteral("not_recorded")].toInt(), chaves - gravadas);
    ComparaTextoEJson(i);
    const QStringList depoisInterrompido = interrompido.Impressao();
    EXPECT_TRUE(depoisInterrompido == antesInterrompido)
        << qPrintable(Diferencas(antesInterrompido, depoisInterrompido));
    EXPECT_EQ(interrompido.Consulta(versao), QStringList{QStringLiteral("5.05X 0")});
}

// Every check is reported, not only the first a run would stop at; a release
// gap of millions is a short list. The run itself shows the same short text.
TEST_F(Retoma, VerificaRelataCadaRecusaEUmaListaCurta) {
    const Banco interrompidoJaRodado(Modelo()), lacuna(Modelo());
    interrompidoJaRodado.Consulta(
        QStringLiteral("UPDATE GER_DBVERSAO SET VERSAO = '5.05X', RELEASE_BANCO = 1; COMMIT;"));
    lacuna.Consulta(QStringLiteral("UPDATE GER_DBVERSAO SET RELEASE_BANCO = -3000000; COMMIT;"));

    const Verificacao j = Verifica(interrompidoJaRodado);
    EXPECT_EQ(j.texto.status, 2) << qPrintable(j.texto.Relato());
    const QJsonArray achados = j.o[QStringLiteral("findings")].toArray();
    ASSERT_EQ(achados.size(), 2) << qPrintable(j.json.Relato());
    EXPECT_TRUE(achados[0].toString().contains(NaoTerminou()));
    EXPECT_EQ(achados[1].toString(), QStringLiteral("Os comandos deste script já estão atualizados na base de dados.\n"
                                                    "O script não será executado."));
    EXPECT_EQ(j.o[QStringLiteral("message")].toString(), achados[0].toString());
    // The release check stays: --retoma does not let this one by.
    EXPECT_TRUE(j.o[QStringLiteral("interrupted")].toBool());
    EXPECT_FALSE(j.o[QStringLiteral("would_run_with_retoma")].toBool());
    EXPECT_TRUE(j.texto.saida.contains(NoIdiomaDoPrograma("Verifica", "  and after it, were that passed:\n") +
                                       QStringLiteral("    Os comandos deste script")))
        << qPrintable(j.texto.Relato());
    ComparaTextoEJson(j);

    const Verificacao l = Verifica(lacuna);
    EXPECT_EQ(l.texto.status, 2) << qPrintable(l.texto.Relato());
    const QStringList linhas = l.o[QStringLiteral("message")].toString().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 1 + 20 + 1) << qPrintable(l.json.Relato());
    EXPECT_EQ(linhas[1], QStringLiteral("-2999999.exe"));
    EXPECT_EQ(linhas[20], QStringLiteral("-2999980.exe"));
    EXPECT_EQ(linhas[21], teste::NoIdiomaDoPrograma("Cabecalho", "... and %1 more, up to %2")
                              .arg(2999980)
                              .arg(QStringLiteral("0000.exe")));
    ComparaTextoEJson(l);

    const Saida run = Executa(Atualiza(lacuna, false), lacuna);
    EXPECT_EQ(run.status, 2) << qPrintable(run.Relato());
    EXPECT_TRUE(run.erros.contains(l.o[QStringLiteral("message")].toString())) << qPrintable(run.Relato());
    EXPECT_LT(run.erros.size(), 4000) << qPrintable(run.Relato());
}

// A read-only database: verifica shows the refusal a run meets before
// anything, for a plain run and with --retoma, and the run shows the same.
TEST_F(Retoma, VerificaBancoSomenteLeitura) {
    const Banco b(Modelo());
    QProcess gfix;
    gfix.setProcessEnvironment(b.Ambiente());
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), b.Arquivo()});
    ASSERT_TRUE(gfix.waitForFinished(60000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();

    const Verificacao v = Verifica(b);
    EXPECT_EQ(v.texto.status, 2) << qPrintable(v.texto.Relato());
    const QString somenteLeitura =
        teste::NoIdiomaDoPrograma("InicioExecucao",
                                  "The database %1 is read-only: an update cannot change anything in it. Make it "
                                  "read-write (gfix -mode read_write, as its owner or SYSDBA), then start the update "
                                  "again.\nThe run was not started and nothing was changed.")
            .arg(b.Arquivo());
    EXPECT_EQ(v.o[QStringLiteral("message")].toString(), somenteLeitura) << qPrintable(v.json.Relato());
    EXPECT_FALSE(v.o[QStringLiteral("would_run_with_retoma")].toBool());
    EXPECT_EQ(v.o[QStringLiteral("reason")].toString(), QStringLiteral("read-only"));
    ComparaTextoEJson(v);

    const Saida run = Executa(Atualiza(b, false), b);
    EXPECT_EQ(run.status, 2) << qPrintable(run.Relato());
    EXPECT_TRUE(run.erros.contains(v.o[QStringLiteral("message")].toString())) << qPrintable(run.Relato());
}

TEST_F(Retoma, VerificaSemConexaoOuComArgumentoEstranho) {
    const Banco b(Modelo());
    QFile conexao(b.Dir() + QStringLiteral("/conexao.dat"));
    ASSERT_TRUE(conexao.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conexao.write(QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1/NAOEXISTE.FDB\n").arg(b.Dir()).toUtf8());
    conexao.close();
    const Saida s = Executa({QStringLiteral("verifica"), QStringLiteral("/DIR=") + b.Dir()}, b);
    EXPECT_EQ(s.status, 2) << qPrintable(s.Relato());
    EXPECT_TRUE(s.erros.contains(NoIdiomaDoPrograma("Verifica", "Not connected to %1: nothing could be checked.\n")
                                     .arg(b.Dir() + QStringLiteral("/NAOEXISTE.FDB"))))
        << qPrintable(s.Relato());
    EXPECT_FALSE(QFile::exists(b.Dir() + QStringLiteral("/NAOEXISTE.FDB")));

    const Saida estranho =
        Executa({QStringLiteral("verifica"), QStringLiteral("/DIR=") + b.Dir(), QStringLiteral("/EXE=AUTO")}, b);
    EXPECT_EQ(estranho.status, 2) << qPrintable(estranho.Relato());
    EXPECT_TRUE(estranho.erros.contains(QStringLiteral("/EXE=AUTO"))) << qPrintable(estranho.Relato());
}

} // namespace

namespace {
// The run a test kills is this program started again in that mode.
const bool registrado = qv::teste::RegistraModoFilho("--interrompe", RodaEMorre);
} // namespace

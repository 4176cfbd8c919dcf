#include "ConexaoQt.h"
#include "EnderecoFirebird.h"
#include "FirebirdDireto.h"
#include "Sinais.h"
#include "common/Texto.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(ConexaoQt)
};

QString MensagemDe(const QSqlError &e) {
    QString m = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (m.isEmpty()) return d;
    if (!d.isEmpty() && !m.contains(d)) m += QStringLiteral(" (") + d + QLatin1Char(')');
    return m;
}

// Raises a driver's refusal as its kind. Firebird reports a unique or primary
// key violation with SQLCODE -803, which Qt's driver hands on as the native
// code; the other kinds share SQLCODEs with unrelated errors there, and the
// ODBC drivers' codes are in their text, so the words tell them.
[[noreturn]] void LancaFalhaQt(bool firebird, const QSqlError &e) {
    if (firebird && e.nativeErrorCode() == QLatin1String("-803")) throw ErroChaveDuplicada(MensagemDe(e));
    LancaFalhaBanco(MensagemDe(e));
}

// FreeTDS (1.3, the one Debian ships) reads a braced value up to the first
// "}" followed by ";" or by the end, and takes "}}" literally: the ODBC rule
// of doubling "}" would hand it a different password.
bool LeChavesComoFreeTDS(const QString &driver) {
    return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// The refusal of a value FreeTDS cannot carry, one for each value.
constexpr char FreeTdsSemNomeDoDriver[] = QT_TRANSLATE_NOOP(
    "ConexaoQt",
    "The driver name holds \"};\", which the FreeTDS driver cannot read from its connection string: choose one "
    "without it");
constexpr char FreeTdsSemBanco[] = QT_TRANSLATE_NOOP(
    "ConexaoQt",
    "The database holds \"};\", which the FreeTDS driver cannot read from its connection string: choose one "
    "without it");
constexpr char FreeTdsSemServidor[] = QT_TRANSLATE_NOOP(
    "ConexaoQt",
    "The server name holds \"};\", which the FreeTDS driver cannot read from its connection string: choose one "
    "without it");
constexpr char FreeTdsSemUsuario[] = QT_TRANSLATE_NOOP(
    "ConexaoQt",
    "The user name holds \"};\", which the FreeTDS driver cannot read from its connection string: choose one "
    "without it");
constexpr char FreeTdsSemSenha[] = QT_TRANSLATE_NOOP(
    "ConexaoQt",
    "The password holds \"};\", which the FreeTDS driver cannot read from its connection string: choose one "
    "without it");

// Every value of an ODBC connection string is braced: a password may hold
// ";", "=", braces or blanks, and a value braced only when it looks dangerous
// is one rule more to get wrong. Inside, "}" is doubled as the ODBC rules
// say, except for FreeTDS, which cannot carry a value holding "};" at all
// (`recusa` says so for this value).
QString ChaveOdbc(QString valor, const char *recusa, bool freeTds) {
    if (!freeTds) valor.replace(QLatin1Char('}'), QStringLiteral("}}"));
    else if (valor.contains(QLatin1String("};"))) throw Erro(Textos::tr(recusa));
    return QLatin1Char('{') + valor + QLatin1Char('}');
}

// Qt's Firebird driver writes the length of the user name and of the password
// into one byte of the attach parameters: a longer text wraps round and the
// engine answers with an unrelated error. `recusa` says so for this value.
void ConfereTamanhoFirebird(const QString &valor, const char *recusa) {
    const qsizetype bytes = valor.toLocal8Bit().size();
    if (bytes > TamanhoMaximoSenhaFirebird) throw Erro(Textos::tr(recusa).arg(bytes).arg(TamanhoMaximoSenhaFirebird));
}

// The embedded engine holds its file exclusively: another program with the
// file open is the usual cause of this refusal, and the engine's own words
// do not say so.
// Raises the refusal of an open, as ErroArquivoPreso when the file is held
// ("I/O error during "lock" operation ... Database already opened with
// engine instance, incompatible with current").
[[noreturn]] void RecusaAbertura(const QString &mensagem) {
    if (mensagem.contains(QLatin1String("Database already opened with engine instance")))
        throw ErroArquivoPreso(Textos::tr("%1. Another program has this database open: close it, or wait for it to "
                                          "finish, and try again")
                                   .arg(mensagem));
    if (mensagem.contains(QLatin1String("during \"lock\" operation"))) throw ErroArquivoPreso(mensagem);
    LancaFalhaBanco(mensagem);
}

bool EhFirebird(const QSqlDatabase &banco) { return banco.driverName() == QLatin1String("QIBASE"); }

// Firebird refuses to drop a table, a routine or a collation while another
// transaction of the attachment has used it (the reads' one among them);
// a routine or a block may drop one inside. Every other change of the
// schema passes beside it.
bool PodeRemover(const QString &texto) {
    const QString aparado = texto.trimmed();
    qsizetype fim = 0;
    while (fim < aparado.size() && aparado[fim].isLetter()) ++fim;
    const QStringView primeira = QStringView(aparado).left(fim);
    for (const char *palavra : {"DROP", "RECREATE", "EXECUTE"})
        if (primeira.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The Firebird servers (by database name) that left an attach of this
// process unanswered. The tries that follow such an attach (the opening's
// second try, the start of a run after the start-up's connection) met the
// same silence once more, each for the whole limit: a server seen silent
// gets a second until it has answered an attach again.
std::mutex mudosTrava;
std::set<QString> mudos;

bool FoiMudo(const QString &banco) {
    const std::lock_guard<std::mutex> trava(mudosTrava);
    return mudos.count(banco) > 0;
}

void LembraMudo(const QString &banco, bool mudo) {
    const std::lock_guard<std::mutex> trava(mudosTrava);
    if (mudo) mudos.insert(banco);
    else mudos.erase(banco);
}

} // namespace

class ConjuntoQt final : public ConjuntoDados {
public:
    explicit ConjuntoQt(ConexaoQt *c) : conexao_(c) {}
    ~ConjuntoQt() override {
        if (conexao_) {
            Fecha();
            conexao_->Esquece(this);
        }
    }
    // The connection is going: everything hanging on its attachment goes first.
    void Solta() {
        Fecha();
        conexao_ = nullptr;
    }

    void Abre() override {
        const ChamadaAoMotor chamada = Chamada();
        Fecha();
        if (AbreFirebird()) return;
        QSqlQuery q = NovaConsulta();
        if (!q.exec(Texto())) LancaFalha(q.lastError());
        consulta_.emplace(std::move(q));
        if (consulta_->isSelect()) consulta_->next();
    }
    void Fecha() override {
        const ChamadaAoMotor chamada = Chamada();
        if (consulta_) {
            consulta_->finish();
            consulta_.reset();
        }
        leitura_.reset();
        mantido_.reset();
        direto_.reset();
        semDireto_ = false;
    }
    bool Aberto() const override { return consulta_ || leitura_; }
    bool LendoFirebird() const { return leitura_ && leitura_->TemLinha(); }
    void ExecutaPreparado() override {
        const ChamadaAoMotor chamada = Chamada();
        Fecha();
        if (conexao_) conexao_->AntesDeExecutar(Texto());
        if (parametros_.empty() && conexao_ && conexao_->Aberta() && EhFirebird(conexao_->Banco()) &&
            ExecutaFirebird(conexao_->Banco(), Texto(), conexao_->Conjunta()))
            return;
        QSqlQuery q = NovaConsulta();
        if (!q.prepare(Texto())) LancaFalha(q.lastError());
        for (const auto &[nome, valor] : parametros_) q.bindValue(QLatin1Char(':') + nome, valor);
        if (!q.exec()) LancaFalha(q.lastError());
        q.finish();
    }
    void ExecutaPreparadoMantido() override {
        const ChamadaAoMotor chamada = Chamada();
        if (consulta_) {
            consulta_->finish();
            consulta_.reset();
        }
        if (ExecutaMantidoFirebird()) return;
        if (!mantido_) {
            QSqlQuery q = NovaConsulta();
            if (!q.prepare(Texto())) LancaFalha(q.lastError());
            mantido_.emplace(std::move(q));
        }
        for (const auto &[nome, valor] : parametros_) mantido_->bindValue(QLatin1Char(':') + nome, valor);
        if (!mantido_->exec()) {
            const QSqlError erro = mantido_->lastError();
            // Qt's Firebird driver leaves the transaction of a failed execution
            // open until its query goes away (and then commits it): dropping
            // the query ends it at once, as a one-off execution would.
            mantido_.reset();
            LancaFalha(erro);
        }
        mantido_->finish();
    }
    void DefineParametro(const QString &nome, const QVariant &valor) override {
        for (auto &p : parametros_)
            if (p.first == nome) {
                p.second = valor;
                return;
            }
        parametros_.emplace_back(nome, valor);
    }
    bool TemLinha() const override {
        if (leitura_) return leitura_->TemLinha();
        return consulta_ && consulta_->isValid();
    }
    void Proxima() override {
        const ChamadaAoMotor chamada = Chamada();
        if (leitura_) leitura_->Proxima();
        else if (consulta_) consulta_->next();
    }
    bool TemColuna(const QString &nome) const override { return IndiceDe(nome) >= 0; }
    QVariant Campo(const QString &nome) const override {
        const int i = IndiceDe(nome);
        if (i < 0) throw Erro(Textos::tr("Field '%1' not found").arg(nome));
        return CampoIndice(i);
    }
    QVariant CampoIndice(int indice) const override {
        if (!TemLinha()) throw Erro(Textos::tr("The dataset has no current row"));
        if (indice < 0 || indice >= (leitura_ ? leitura_->Colunas() : consulta_->record().count()))
            throw Erro(Textos::tr("Field index %1 out of range").arg(indice));
        if (leitura_) return leitura_->Valor(indice);
        const ChamadaAoMotor chamada = Chamada();
        return consulta_->value(indice);
    }

protected:
    void AoDefinirTexto() override {
        Fecha();
        parametros_.clear();
    }

private:
    // On Firebird a select runs outside Qt's driver, in the connection's
    // reading transaction: no transaction of its own to start and commit
    // for each. False when it has to take Qt's path.
    bool AbreFirebird() {
        if (!conexao_ || !conexao_->Aberta() || !EhFirebird(conexao_->Banco())) return false;
        // The engine takes the monitoring tables' picture at a transaction's
        // first read of them and keeps it to its end: a read of them gets a
        // transaction begun for it.
        if (Texto().contains(QLatin1String("MON$"), Qt::CaseInsensitive) && !conexao_->EncerraLeitura()) return false;
        auto consulta = std::make_unique<ConsultaFirebird>(HandleFirebird(conexao_->Banco()));
        if (!consulta->Abre(conexao_->Leitura(), Texto())) return false;
        leitura_ = std::move(consulta);
        return true;
    }

    int IndiceDe(const QString &nome) const {
        if (leitura_) return leitura_->IndiceDe(nome);
        return consulta_ ? consulta_->record().indexOf(nome) : -1;
    }

    // On Firebird the kept statement is the client's own, outside Qt's
    // driver, when its parameters are of types bound there. False when it
    // has to take Qt's path.
    bool ExecutaMantidoFirebird() {
        if (semDireto_ || !conexao_ || !conexao_->Aberta() || !EhFirebird(conexao_->Banco())) return false;
        try {
            if (!direto_)
                direto_ = std::make_unique<ComandoMantidoFirebird>(HandleFirebird(conexao_->Banco()), Texto());
            if (!direto_->Suportado()) {
                direto_.reset();
                semDireto_ = true;
                return false;
            }
            direto_->Executa(parametros_, conexao_->Conjunta());
            return true;
        } catch (...) {
            // A failed execution releases the statement, as on Qt's path.
            direto_.reset();
            throw;
        }
    }

    [[noreturn]] void LancaFalha(const QSqlError &e) const {
        LancaFalhaQt(conexao_ && EhFirebird(conexao_->Banco()), e);
    }

    ChamadaAoMotor Chamada() const { return ChamadaAoMotor(conexao_ && conexao_->MotorNoProcesso()); }

    QSqlQuery NovaConsulta() {
        if (!conexao_) throw Erro(Textos::tr("The dataset has no connection"));
        if (!conexao_->Aberta()) throw ErroConexaoPerdida(TextoDaPorta(TextoConexaoFechada));
        // A fresh query object each time: after a reconnection old ones are dead.
        QSqlQuery q(conexao_->Banco());
        q.setForwardOnly(true);
        return q;
    }

    ConexaoQt *conexao_;
    std::optional<QSqlQuery> consulta_;
    std::unique_ptr<ConsultaFirebird> leitura_;      // a select of AbreFirebird
    std::optional<QSqlQuery> mantido_;               // kept prepared by ExecutaPreparadoMantido
    std::unique_ptr<ComandoMantidoFirebird> direto_; // the same, on Firebird
    bool semDireto_ = false;                         // the text has to take Qt's path
    std::vector<std::pair<QString, QVariant>> parametros_;
};

ConexaoQt::ConexaoQt(DriversOdbc odbc) : odbc_(std::move(odbc)) {
    static std::atomic<int> contador{0};
    nome_ = QStringLiteral("quorvane-%1").arg(++contador);
}

ConexaoQt::~ConexaoQt() {
    const ChamadaAoMotor chamada(motorNoProcesso_);
    DesfazTransacao();
    DesfazRetido();
    for (ConjuntoQt *c : conjuntos_) c->Solta();
    conjuntos_.clear();
    EncerraLeituraFirebird(leitura_);
    if (banco_.isValid()) banco_.close();
    banco_ = QSqlDatabase();
    if (QSqlDatabase::contains(nome_)) QSqlDatabase::removeDatabase(nome_);
}

ConexaoQt::Mapeamento ConexaoQt::Mapeia(const PerfilConexao &p) const {
    Mapeamento m;
    const QString driver = p.NomeDriver;
    const QString base = p.Parametro(QStringLiteral("DataBase"));
    m.Usuario = p.Parametro(QStringLiteral("User_Name"));
    m.Senha = p.Parametro(QStringLiteral("Password"));
    // User and password travel in the string only: Qt's ODBC driver appends
    // ";UID=..;PWD=.." unbraced when they are also set on the connection, and
    // drivers take the last PWD, cut at its first ";".
    auto odbc = [&](const QString &nomeDriver,
                    std::initializer_list<std::tuple<const char *, QString, const char *>> valores) {
        const bool freeTds = LeChavesComoFreeTDS(nomeDriver);
        m.DriverQt = QStringLiteral("QODBC");
        m.NomeBanco =
            QStringLiteral("DRIVER=") + ChaveOdbc(nomeDriver, FreeTdsSemNomeDoDriver, freeTds) + QLatin1Char(';');
        for (const auto &[chave, valor, recusa] : valores)
            m.NomeBanco +=
                QLatin1String(chave) + QLatin1Char('=') + ChaveOdbc(valor, recusa, freeTds) + QLatin1Char(';');
        m.NomeBanco += QStringLiteral("UID=") + ChaveOdbc(m.Usuario, FreeTdsSemUsuario, freeTds) +
                       QStringLiteral(";PWD=") + ChaveOdbc(m.Senha, FreeTdsSemSenha, freeTds) + QLatin1Char(';');
        m.Usuario.clear();
        m.Senha.clear();
    };
    if (driver == QLatin1String("Firebird")) {
        m.DriverQt = QStringLiteral("QIBASE");
        m.NomeBanco = base;
        m.Opcoes = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    } else if (driver == QLatin1String("DevartOracle")) {
        m.DriverQt = QStringLiteral("QOCI");
        m.NomeBanco = base;
    } else if (driver == QLatin1String("ORACLE")) {
        odbc(odbc_.Oracle, {{"DBQ", base, FreeTdsSemBanco}});
    } else if (driver == QLatin1String("DB2")) {
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("QDB2"))) {
            m.DriverQt = QStringLiteral("QDB2");
            m.NomeBanco = base;
        } else {
            odbc(odbc_.DB2, {{"DATABASE", base, FreeTdsSemBanco}});
        }
    } else if (driver == QLatin1String("DevartSQLServer") || driver == QLatin1String("MSSQL")) {
        const QString servidor = p.Parametro(QStringLiteral("HostName"));
        odbc(driver == QLatin1String("MSSQL") ? odbc_.SQLServerNativo : odbc_.SQLServerFornecedor,
             {{"SERVER", servidor, FreeTdsSemServidor}, {"DATABASE", base, FreeTdsSemBanco}});
    } else {
        m.DriverQt = driver; // an unknown profile: let Qt report it
        m.NomeBanco = base;
    }
    return m;
}

void ConexaoQt::Abre() {
    Fecha();
    const Mapeamento m = Mapeia(perfil_);
    if (m.DriverQt == QLatin1String("QIBASE")) {
        ConfereTamanhoFirebird(m.Usuario,
                               QT_TRANSLATE_NOOP("ConexaoQt", "The Firebird user name is %1 bytes long; the Firebird "
                                                              "client carries at most %2: choose a shorter one"));
        ConfereTamanhoFirebird(m.Senha,
                               QT_TRANSLATE_NOOP("ConexaoQt", "The Firebird password is %1 bytes long; the Firebird "
                                                              "client carries at most %2: choose a shorter one"));
    }
    if (!QSqlDatabase::isDriverAvailable(m.DriverQt))
        throw Erro(
            Textos::tr("Database driver %1 (%2) is not available on this machine").arg(m.DriverQt, perfil_.NomeDriver));
    if (!banco_.isValid() || banco_.driverName() != m.DriverQt) {
        banco_ = QSqlDatabase();
        if (QSqlDatabase::contains(nome_)) QSqlDatabase::removeDatabase(nome_);
        banco_ = QSqlDatabase::addDatabase(m.DriverQt, nome_);
    }
    banco_.setDatabaseName(m.NomeBanco);
    banco_.setUserName(m.Usuario);
    // The embedded engine opens a file without checking any password: handing
    // it one would only cost an SRP computation on every attach.
    const bool embutido = m.DriverQt == QLatin1String("QIBASE") && FirebirdEmbutido(m.NomeBanco);
    motorNoProcesso_ = embutido;
    const ChamadaAoMotor chamada(motorNoProcesso_);
    banco_.setPassword(embutido ? QString() : m.Senha);
    banco_.setConnectOptions(m.Opcoes);
    bool aberto, semResposta = false;
    {
        // The Firebird client hooks SIGINT and SIGTERM at its first attach.
        const SinaisPreservados sinais;
        std::optional<PrazoDaAnexacao> prazo;
        if (m.DriverQt == QLatin1String("QIBASE") && !embutido)
            prazo.emplace(FoiMudo(m.NomeBanco) ? SegundosAposSilencio : SegundosParaAnexar);
        aberto = banco_.open();
        semResposta = prazo && prazo->Esgotado();
        if (prazo) LembraMudo(m.NomeBanco, semResposta);
    }
    if (!aberto) {
        const QString msg = MensagemDe(banco_.lastError());
        banco_.close();
        if (semResposta) throw ErroConexaoPerdida(TextoDaPorta(TextoServidorMudo).arg(SegundosParaAnexar).arg(msg));
        RecusaAbertura(msg.isEmpty() ? Textos::tr("The database could not be opened") : msg);
    }
    // An embedded file has no socket to look for.
    if (!embutido) LimitaEsperaDeRede(SegundosSemResposta);
    if (AposConectar) AposConectar();
}

void ConexaoQt::Fecha() {
    const ChamadaAoMotor chamada(motorNoProcesso_);
    // The engine refuses to detach with a transaction open.
    DesfazTransacao();
    DesfazRetido();
    FechaTodosConjuntos();
    EncerraLeituraFirebird(leitura_);
    if (banco_.isValid() && banco_.isOpen()) banco_.close();
}

bool ConexaoQt::Aberta() const { return banco_.isValid() && banco_.isOpen(); }

void ConexaoQt::ExecutaDireto(const QString &texto) {
    if (!Aberta()) throw ErroConexaoPerdida(TextoDaPorta(TextoConexaoFechada));
    const ChamadaAoMotor chamada(motorNoProcesso_);
    AntesDeExecutar(texto);
    if (EhFirebird(banco_) && ExecutaFirebird(banco_, texto, Conjunta())) return;
    QSqlQuery q(banco_);
    if (!q.exec(texto)) LancaFalhaQt(EhFirebird(banco_), q.lastError());
}

void ConexaoQt::ChamaRotina(const QString &nome) {
    // Without arguments; SQL Server and DB2 call with EXEC/CALL, Firebird with
    // EXECUTE PROCEDURE, Oracle through an anonymous block.
    const QString d = banco_.driverName();
    const QString n = Apara(nome);
    QString texto;
    if (d == QLatin1String("QIBASE")) texto = QStringLiteral("EXECUTE PROCEDURE ") + n;
    else if (d == QLatin1String("QOCI")) texto = QStringLiteral("BEGIN ") + n + QStringLiteral("; END;");
    else texto = QStringLiteral("{CALL ") + n + QLatin1Char('}');
    ExecutaDireto(texto);
}

void ConexaoQt::FechaTodosConjuntos() {
    for (ConjuntoQt *c : conjuntos_) c->Fecha();
}

std::unique_ptr<ConjuntoDados> ConexaoQt::CriaConjunto() {
    auto c = std::make_unique<ConjuntoQt>(this);
    conjuntos_.insert(c.get());
    return c;
}

std::unique_ptr<ConexaoBanco> ConexaoQt::NovaConexao() const {
    auto c = std::make_unique<ConexaoQt>(odbc_);
    c->DefinePerfil(perfil_);
    c->SegundosSemResposta = SegundosSemResposta;
    c->SegundosParaAnexar = SegundosParaAnexar;
    return c;
}

static_assert(std::is_same_v<isc_tr_handle, unsigned int>); // retida_ is one

unsigned int &ConexaoQt::Leitura() {
    IniciaLeituraFirebird(HandleFirebird(banco_), leitura_);
    return leitura_;
}

bool ConexaoQt::EncerraLeitura() {
    // A select still giving rows keeps it: its rows end with it.
    for (const ConjuntoQt *c : conjuntos_)
        if (c->LendoFirebird()) return false;
    EncerraLeituraFirebird(leitura_);
    return true;
}

void ConexaoQt::AntesDeExecutar(const QString &texto) {
    if (leitura_ && PodeRemover(texto)) EncerraLeitura();
}

bool ConexaoQt::ExecutaRetido(const QString &texto) {
    if (!Aberta()) throw ErroConexaoPerdida(TextoDaPorta(TextoConexaoFechada));
    if (!EhFirebird(banco_)) return false;
    const ChamadaAoMotor chamada(motorNoProcesso_);
    // Kept even when the text fails: the transaction is open until DesfazRetido.
    ExecutaRetidoFirebird(HandleFirebird(banco_), retida_, texto);
    return true;
}

bool ConexaoQt::ArquivoSoDesteProcesso() {
    if (!motorNoProcesso_ || !Aberta()) return false;
    const ChamadaAoMotor chamada(motorNoProcesso_);
    return FirebirdGuardaOArquivo(HandleFirebird(banco_));
}

void ConexaoQt::DesfazRetido() {
    const ChamadaAoMotor chamada(motorNoProcesso_);
    DesfazFirebird(retida_);
}

bool ConexaoQt::IniciaTransacao() {
    if (!Aberta()) throw ErroConexaoPerdida(TextoDaPorta(TextoConexaoFechada));
    const ChamadaAoMotor chamada(motorNoProcesso_);
    DesfazTransacao();
    if (EhFirebird(banco_)) {
        IniciaConjuntaFirebird(HandleFirebird(banco_), conjunta_);
        return true;
    }
    transacaoQt_ = banco_.transaction();
    return transacaoQt_;
}

void ConexaoQt::ConfirmaTransacao() {
    const ChamadaAoMotor chamada(motorNoProcesso_);
    if (conjunta_) ConfirmaFirebird(conjunta_);
    if (!transacaoQt_) return;
    transacaoQt_ = false;
    if (banco_.commit()) return;
    const QSqlError erro = banco_.lastError();
    banco_.rollback();
    if (MensagemDe(erro).isEmpty()) throw Erro(Textos::tr("The transaction could not be committed"));
    LancaFalhaQt(false, erro);
}

void ConexaoQt::DesfazTransacao() {
    const ChamadaAoMotor chamada(motorNoProcesso_);
    DesfazFirebird(conjunta_);
    if (transacaoQt_) banco_.rollback();
    transacaoQt_ = false;
}

} // namespace qv

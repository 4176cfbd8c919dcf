#pragma once
// The database port on Qt Sql. A profile becomes a Qt driver as follows:
// Firebird -> QIBASE; Oracle vendor -> QOCI, native -> QODBC; DB2 -> QDB2 when
// the plug-in exists, else QODBC; SQL Server vendor -> QODBC with the vendor's
// ODBC driver, native -> QODBC with FreeTDS. A missing plug-in is an ordinary
// open failure, so the profiles' fallback order still holds.
#include "DriversOdbc.h"
#include "LimiteDeRede.h"
#include "PortaBanco.h"
#include <QSqlDatabase>
#include <set>

namespace qv {

// The longest user name or password, in bytes, that Qt's Firebird driver can
// hand to the client.
inline constexpr int TamanhoMaximoSenhaFirebird = 255;

class ConjuntoQt;

class ConexaoQt final : public ConexaoBanco {
public:
    explicit ConexaoQt(DriversOdbc odbc = {});
    ~ConexaoQt() override;

    void DefinePerfil(const PerfilConexao &perfil) override { perfil_ = perfil; }
    const PerfilConexao &Perfil() const override { return perfil_; }
    void Abre() override;
    void Fecha() override;
    bool Aberta() const override;
    void ExecutaDireto(const QString &texto) override;
    void ChamaRotina(const QString &nome) override;
    void FechaTodosConjuntos() override;
    std::unique_ptr<ConjuntoDados> CriaConjunto() override;
    std::unique_ptr<ConexaoBanco> NovaConexao() const override;
    // Firebird only: the other engines' drivers here cannot start a
    // transaction that does not wait.
    bool ExecutaRetido(const QString &texto) override;
    void DesfazRetido() override;
    // On Firebird a transaction of the program's own (IniciaConjuntaFirebird:
    // a row another transaction holds is waited for at most
    // SegundosEsperaMantido); a statement there that returns values, or one
    // with parameters, takes Qt's path and commits by itself. On the other
    // engines the driver's transaction: queries run in it too.
    bool IniciaTransacao() override;
    void ConfirmaTransacao() override;
    void DesfazTransacao() override;
    // An embedded Firebird file in the engine's default mode.
    bool ArquivoSoDesteProcesso() override;

    // The Qt driver and connection options a profile maps to (for tests).
    // Raises Erro for a value the ODBC driver could not read back whole.
    struct Mapeamento {
        QString DriverQt;
        QString NomeBanco; // database name, or the ODBC connection string
        QString Usuario;   // empty for ODBC: the connection string carries them
        QString Senha;
        QString Opcoes;
    };
    Mapeamento Mapeia(const PerfilConexao &perfil) const;

    // Seconds a connection to a server waits on a host that answers nothing
    // before it counts as lost (LimiteDeRede.h); the tests shorten it.
    int SegundosSemResposta = SegundosSemRespostaDaRede;
    // Seconds a Firebird server may leave an attach without an answer
    // (PrazoDaAnexacao); the tests shorten it.
    int SegundosParaAnexar = SegundosSemRespostaNaAnexacao;

    QSqlDatabase &Banco() { return banco_; }
    void Esquece(ConjuntoQt *c) { conjuntos_.erase(c); }
    // An embedded Firebird file: the engine runs in this process, and each
    // call that reaches it holds a ChamadaAoMotor (Sinais.h).
    bool MotorNoProcesso() const { return motorNoProcesso_; }
    // The Firebird transaction IniciaTransacao opened, or null when none is open.
    unsigned int *Conjunta() { return conjunta_ ? &conjunta_ : nullptr; }
    // Firebird: the transaction the datasets' selects share, started at the
    // first and ended before the connection closes (FirebirdDireto.h).
    // It never sees what IniciaTransacao's or ExecutaRetido's transaction
    // has not committed, as a transaction of Qt's for each select did not.
    unsigned int &Leitura();
    // Ends that transaction, unless a select still gives rows in it (false).
    bool EncerraLeitura();
    // Ends it before a statement that may drop what it read.
    void AntesDeExecutar(const QString &texto);

private:
    PerfilConexao perfil_;
    DriversOdbc odbc_;
    QString nome_; // unique Qt connection name
    QSqlDatabase banco_;
    std::set<ConjuntoQt *> conjuntos_;
    unsigned int retida_ = 0;   // the isc_tr_handle of ExecutaRetido's transaction
    unsigned int conjunta_ = 0; // and of IniciaTransacao's, on Firebird
    unsigned int leitura_ = 0;  // and of Leitura's
    bool transacaoQt_ = false;  // IniciaTransacao's, on the other engines
    bool motorNoProcesso_ = false;
};

} // namespace qv

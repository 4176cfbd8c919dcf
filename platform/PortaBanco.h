#pragma once
// The database port: one connection and the datasets that hang on it. The Qt
// adapter (ConexaoQt) talks to real drivers; ConexaoVazia has no database
// behind it (translation without a catalogue); the tests put a scripted
// double in their place for engines that cannot run here.
#include "common/Erro.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace qv {

// What a connection is given before it opens, exactly as the engine profiles
// list it; the adapter decides how to turn it into a working connection.
struct PerfilConexao {
    QString NomeDriver;                       // DriverName
    QString NomeConexao;                      // ConnectionName
    QString FuncaoDriver;                     // GetDriverFunc
    QString BibliotecaDriver;                 // LibraryName
    QString BibliotecaCliente;                // VendorLib
    QStringList Parametros;                   // ordered "Name=value" lines
    bool CarregaParametrosAoConectar = false; // LoadParamsOnConnect
    bool PedeLogin = false;                   // LoginPrompt

    // Value of the first parameter line "nome=..." (name compared ignoring case).
    QString Parametro(const QString &nome) const;
    bool operator==(const PerfilConexao &) const = default;
};

// A row refused because its key is already stored (a unique or primary key
// violation), as the engine reports it. Its message is the engine's own.
class ErroChaveDuplicada : public Erro {
public:
    using Erro::Erro;
};

// An open refused because another program holds the database file (the
// embedded engine holds its file exclusively): it may succeed once that
// program lets go.
class ErroArquivoPreso : public Erro {
public:
    using Erro::Erro;
};

// A connection whose other end is gone (a server stopped or unreachable, a
// network cut, a server that sent no answer) or that a failed reconnection
// left closed: nothing more gets through it.
class ErroConexaoPerdida : public Erro {
public:
    using Erro::Erro;
};

// The database had no room for what it was to write: a full disk or quota,
// a file at its size limit, a full tablespace, file group or log.
class ErroSemEspaco : public Erro {
public:
    using Erro::Erro;
};

// A row or table another transaction is changing, refused without waiting
// for that transaction to end.
class ErroConflitoDeTrava : public Erro {
public:
    using Erro::Erro;
};

// An open refused because the server does not know the user name with that
// password: trying again with the same ones cannot help.
class ErroLoginRecusado : public Erro {
public:
    using Erro::Erro;
};

// The port's own words for a connection that is gone: an open the server
// left unanswered (%1 the seconds waited, %2 the client's words) and a
// connection a failed reconnection left closed. Shown in the build's
// language (context "PortaBanco") and recognised in it by TipoPelaMensagem.
inline constexpr char TextoServidorMudo[] = QT_TRANSLATE_NOOP(
    "PortaBanco", "The database server sent no answer for %1 s: its program may be stopped or hung, or the address "
                  "may lead to something that is not a database server. Check that the server is running and "
                  "reachable, then try again (%2)");
inline constexpr char TextoConexaoFechada[] = QT_TRANSLATE_NOOP("PortaBanco", "The connection is closed");
inline QString TextoDaPorta(const char *texto) { return QCoreApplication::translate("PortaBanco", texto); }

// The kinds above, for an engine's refusal known only by its words: the
// drivers whose codes do not tell them apart (Qt's Firebird driver hands on
// one SQLCODE for several; the ODBC engines put their own codes, ORA-nnnnn
// and SQLnnnnN, in the text) and the messages of the port's own. Outra is
// any other refusal.
enum class TipoFalhaBanco { Outra, ConexaoPerdida, SemEspaco, ConflitoDeTrava, LoginRecusado };
TipoFalhaBanco TipoPelaMensagem(const QString &mensagem);
// What the words of a refused open say of its cause, beyond the kinds: the
// file held by another program or by a transaction, the file missing, the
// server not reached. Outra when they say none of these.
enum class CausaDaRecusa { Outra, BancoPreso, BancoInexistente, ServidorInalcancavel };
CausaDaRecusa CausaPelaMensagem(const QString &mensagem);
// Raises `mensagem` as the exception of `tipo` (Erro for Outra).
[[noreturn]] void LancaFalhaBanco(TipoFalhaBanco tipo, const QString &mensagem);
// The same, with the kind its words name.
[[noreturn]] inline void LancaFalhaBanco(const QString &mensagem) {
    LancaFalhaBanco(TipoPelaMensagem(mensagem), mensagem);
}

class ConjuntoDados {
public:
    virtual ~ConjuntoDados() = default;

    // The command text is trimmed on every assignment; parameters are cleared.
    void DefineTexto(const QString &texto);
    const QString &Texto() const { return texto_; }

    virtual void Abre() = 0;  // runs the text and stands on its first row
    virtual void Fecha() = 0; // never fails
    virtual bool Aberto() const = 0;
    virtual void ExecutaPreparado() = 0; // prepared execution, no result rows
    // The same, but the statement stays prepared for the next call while the
    // command text is unchanged: only the parameters change between calls.
    // Fecha, a new text, a failed execution and every close of the connection
    // release it. A kept statement holds its tables in use (a DROP or ALTER
    // of them fails). Datasets that cannot keep one prepare each time.
    virtual void ExecutaPreparadoMantido() { ExecutaPreparado(); }
    virtual void DefineParametro(const QString &nome, const QVariant &valor) = 0;
    virtual bool TemLinha() const = 0; // the open result stands on a row
    virtual void Proxima() = 0;
    virtual bool TemColuna(const QString &nome) const = 0; // ignoring case
    // Value of a column of the current row; raises when there is no such column.
    virtual QVariant Campo(const QString &nome) const = 0;
    virtual QVariant CampoIndice(int indice) const = 0; // 0-based

    QString CampoTexto(const QString &nome) const;
    qint64 CampoInteiro(const QString &nome) const;
    bool CampoBooleano(const QString &nome) const;
    QDateTime CampoDataHora(const QString &nome) const;

protected:
    virtual void AoDefinirTexto() {}

private:
    QString texto_;
};

class ConexaoBanco {
public:
    virtual ~ConexaoBanco() = default;

    virtual void DefinePerfil(const PerfilConexao &perfil) = 0;
    virtual const PerfilConexao &Perfil() const = 0;
    // Opens; after a successful open, runs AposConectar (its errors propagate).
    virtual void Abre() = 0;
    virtual void Fecha() = 0;
    virtual bool Aberta() const = 0;
    virtual void ExecutaDireto(const QString &texto) = 0; // unprepared
    virtual void ChamaRotina(const QString &nome) = 0;    // stored routine, no arguments
    virtual void FechaTodosConjuntos() = 0;
    virtual std::unique_ptr<ConjuntoDados> CriaConjunto() = 0;

    // A second connection of the same kind with the same profile, closed: an
    // attachment of its own, whose transactions never mix with this one's.
    // Null when the adapter has none.
    virtual std::unique_ptr<ConexaoBanco> NovaConexao() const { return nullptr; }
    // Executes `texto` in a transaction of the connection's own that never
    // waits for a lock another transaction holds, and keeps it open,
    // uncommitted, until DesfazRetido or Fecha roll it back (the server rolls
    // it back when the process dies); later texts join it. A key another
    // holds, committed or not, raises ErroChaveDuplicada. False, with nothing
    // executed, where the engine or the adapter cannot keep such a transaction.
    virtual bool ExecutaRetido(const QString &texto) { return (void)texto, false; }
    virtual void DesfazRetido() {}
    // Opens a transaction that the executions on this connection join until
    // ConfirmaTransacao commits them at once or DesfazTransacao rolls them
    // back (Fecha rolls it back too, and the server does when the process
    // dies): ExecutaDireto, ChamaRotina and the datasets' ExecutaPreparado and
    // ExecutaPreparadoMantido. A statement that fails in it is undone alone;
    // the transaction goes on with what ran before it. Whether queries (Abre)
    // see it is the engine's affair. False, with nothing opened, where the
    // adapter cannot keep such a transaction: everything then commits by
    // itself, as outside one.
    virtual bool IniciaTransacao() { return false; }
    // Raises the engine's refusal of the commit, having rolled everything back.
    virtual void ConfirmaTransacao() {}
    virtual void DesfazTransacao() {}
    // Whether the database file of this open connection is kept for this
    // process alone: an engine inside the process that opens its files for
    // itself, so that no other program can open the file while a connection
    // of this process is open. False for a server, and for an engine inside
    // the process that shares the file with other processes.
    virtual bool ArquivoSoDesteProcesso() { return false; }

    std::function<void()> AposConectar;
};

// Conversions of a field value as the datasets read them: a NULL reads as
// "", 0, false or an invalid date-time.
QString ValorTexto(const QVariant &v);
qint64 ValorInteiro(const QVariant &v, const QString &coluna);
bool ValorBooleano(const QVariant &v, const QString &coluna);
QDateTime ValorDataHora(const QVariant &v, const QString &coluna);

// The connection and datasets of the main form: SQL runs the statements and
// the version queries, SQL2 the catalogue look-ups, the ledger and the server
// date. Stored routines are called on the connection itself.
struct ComponentesBanco {
    explicit ComponentesBanco(std::unique_ptr<ConexaoBanco> conexao)
        : SQLConnection(std::move(conexao)), SQL(SQLConnection->CriaConjunto()), SQL2(SQLConnection->CriaConjunto()) {}
    std::unique_ptr<ConexaoBanco> SQLConnection;
    std::unique_ptr<ConjuntoDados> SQL;
    std::unique_ptr<ConjuntoDados> SQL2;
};

} // namespace qv

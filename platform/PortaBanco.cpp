/*
 * Sorts database failures by the words of their message and turns field values of varying types
 * into text, integers, Booleans and date-times. A refusal's text goes through TipoPelaMensagem to
 * a kind, and LancaFalhaBanco raises the exception class of that kind; CausaPelaMensagem
 * separately reads why an open was refused. The typed readers of ConjuntoDados fetch a value
 * through the adapter's Campo and pass it to the free conversions, which raise Erro naming the
 * column when a value does not fit. Apart from the command text a dataset stores, nothing here
 * keeps state between calls.
 */
#include "PortaBanco.h"
#include "common/Texto.h"
#include "common/Traducoes.h"
#include <array>

namespace qv {

namespace {

// Gives tr() the context "PortaBanco", the same one TextoDaPorta looks its texts up in.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(PortaBanco)
};

template <size_t N>
bool ContemAlgum(const QString &mensagem, const std::array<QLatin1String, N> &sinais,
                 Qt::CaseSensitivity caixa = Qt::CaseInsensitive) {
    for (const QLatin1String &s : sinais)
        if (mensagem.contains(s, caixa)) return true;
    return false;
}

} // namespace

// The lists are tried in a fixed order and the first hit decides, so a message that holds both "No
// space left on device" and "Broken pipe" is SemEspaco, not ConexaoPerdida.
TipoFalhaBanco TipoPelaMensagem(const QString &mensagem) {
    // The system's own words, which Firebird passes on (a full disk, a quota,
    // a file at its size limit); the codes of the other engines for a full
    // tablespace, file group, log or file system.
    static const std::array<QLatin1String, 12> semEspaco = {
        QLatin1String("No space left on device"),
        QLatin1String("Disk quota exceeded"),
        QLatin1String("File too large"),
        QLatin1String("ORA-01652"),
        QLatin1String("ORA-01653"),
        QLatin1String("ORA-01654"),
        QLatin1String("ORA-01691"),
        QLatin1String("ORA-01688"),
        QLatin1String("Could not allocate space for object"),
        QLatin1String("The transaction log for database"),
        QLatin1String("SQL0289N"),
        QLatin1String("SQL0968C"),
    };
    // What the engines' clients say when the other end is gone.
    static const std::array<QLatin1String, 15> conexaoPerdida = {
        QLatin1String("Error writing data to the connection"),
        QLatin1String("Error reading data from the connection"),
        QLatin1String("connection shutdown"),
        QLatin1String("Connection lost to database"),
        QLatin1String("Unable to complete network request"),
        QLatin1String("Communication link failure"),
        QLatin1String("TCP Provider"),
        QLatin1String("ORA-03113"),
        QLatin1String("ORA-03114"),
        QLatin1String("ORA-03135"),
        QLatin1String("ORA-12537"),
        QLatin1String("SQL30081N"),
        QLatin1String("SQL1224N"),
        QLatin1String("Broken pipe"),
        QLatin1String("Connection reset by peer"),
    };
    static const std::array<QLatin1String, 4> loginRecusado = {
        QLatin1String("Your user name and password are not defined"), // Firebird
        QLatin1String("Login failed for user"),                       // SQL Server
        QLatin1String("ORA-01017"),                                   // Oracle
        QLatin1String("SQL30082N"),                                   // DB2
    };
    // Tested first, and in exact case, unlike the lists below: a login refusal that also mentions
    // the network keeps its own kind.
    if (ContemAlgum(mensagem, loginRecusado, Qt::CaseSensitive)) return TipoFalhaBanco::LoginRecusado;
    if (ContemAlgum(mensagem, semEspaco)) return TipoFalhaBanco::SemEspaco;
    // The port's own two texts are looked up in the current language, so they are recognised only
    // while the translation that produced them is still in force.
    if (ContemAlgum(mensagem, conexaoPerdida) || ContemOModelo(mensagem, TextoDaPorta(TextoServidorMudo)) ||
        ContemOModelo(mensagem, TextoDaPorta(TextoConexaoFechada)))
        return TipoFalhaBanco::ConexaoPerdida;
    if (mensagem.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)) return TipoFalhaBanco::ConflitoDeTrava;
    return TipoFalhaBanco::Outra;
}

// Matches in exact case. The order matters: a text with both the failed "open" and "Database
// already opened with engine instance" means a file in use, not a missing one, so `preso` comes
// before `inexistente`.
CausaDaRecusa CausaPelaMensagem(const QString &mensagem) {
    static const std::array<QLatin1String, 2> preso = {QLatin1String("Database already opened with engine instance"),
                                                       QLatin1String("lock time-out on wait transaction")};
    static const std::array<QLatin1String, 1> inexistente = {QLatin1String("I/O error during \"open\" operation")};
    static const std::array<QLatin1String, 2> inalcancavel = {QLatin1String("Failed to establish a connection"),
                                                              QLatin1String("Connection refused")};
    if (ContemAlgum(mensagem, preso, Qt::CaseSensitive)) return CausaDaRecusa::BancoPreso;
    if (ContemAlgum(mensagem, inexistente, Qt::CaseSensitive)) return CausaDaRecusa::BancoInexistente;
    if (ContemAlgum(mensagem, inalcancavel, Qt::CaseSensitive)) return CausaDaRecusa::ServidorInalcancavel;
    return CausaDaRecusa::Outra;
}

void LancaFalhaBanco(TipoFalhaBanco tipo, const QString &mensagem) {
    switch (tipo) {
    case TipoFalhaBanco::ConexaoPerdida: throw ErroConexaoPerdida(mensagem);
    case TipoFalhaBanco::SemEspaco: throw ErroSemEspaco(mensagem);
    case TipoFalhaBanco::ConflitoDeTrava: throw ErroConflitoDeTrava(mensagem);
    case TipoFalhaBanco::LoginRecusado: throw ErroLoginRecusado(mensagem);
    case TipoFalhaBanco::Outra: break;
    }
    // Reached for Outra; the function is [[noreturn]], so every path has to end in a throw.
    throw Erro(mensagem);
}

QString PerfilConexao::Parametro(const QString &nome) const {
    // The "=" belongs to the prefix, so asking for "User" does not match a line "User_Name=x".
    // Only the prefix is cut off: "Database=a=b" gives "a=b", untrimmed.
    const QString prefixo = nome + QLatin1Char('=');
    for (const QString &linha : Parametros)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive)) return linha.mid(prefixo.size());
    return {};
}

// The text is stored before the hook runs, so an override of AoDefinirTexto already sees the new
// one. The hook runs even when the text has not changed.
void ConjuntoDados::DefineTexto(const QString &texto) {
    texto_ = Apara(texto);
    AoDefinirTexto();
}

QString ValorTexto(const QVariant &v) {
    if (v.isNull()) return {};
    // QVariant's own text for a Boolean is lower case, "true" or "false".
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

qint64 ValorInteiro(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return 0;
    bool ok = false;
    qint64 n = 0;
    // Floating values skip the text route, whose exponent form toLongLong would refuse. The round
    // trip rejects fractions: 3.0 gives 3, while 3.5 truncates to 3, differs and raises.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        n = qint64(d);
        ok = double(n) == d;
    } else {
        n = v.toString().trimmed().toLongLong(&ok);
        // A Boolean's text is "true" or "false", which never parses as a number, so it is taken
        // here as 1 or 0.
        if (!ok && v.typeId() == QMetaType::Bool) {
            n = v.toBool();
            ok = true;
        }
    }
    if (!ok) throw Erro(Textos::tr("Column %1: '%2' is not an integer").arg(coluna, v.toString()));
    return n;
}

// Accepts words, single letters and whole numbers, trimmed and in either case: "t" is true, "0"
// false, "-1" true, and "yes" raises. Blank text is false here, whereas ValorInteiro refuses it.
bool ValorBooleano(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("Y")) return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") || t.isEmpty()) return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) throw Erro(Textos::tr("Column %1: '%2' is not a Boolean").arg(coluna, v.toString()));
    return n != 0;
}

QDateTime ValorDataHora(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // A date without a time becomes the first moment of that day in local time.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    // Any other type goes through its text, which must be ISO 8601; an empty text or a February 30
    // raises.
    const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!d.isValid()) throw Erro(Textos::tr("Column %1: '%2' is not a date").arg(coluna, v.toString()));
    return d;
}

// The typed readers add only the column's name, for the error text; a column that does not exist
// already raises in Campo.
QString ConjuntoDados::CampoTexto(const QString &nome) const { return ValorTexto(Campo(nome)); }
qint64 ConjuntoDados::CampoInteiro(const QString &nome) const { return ValorInteiro(Campo(nome), nome); }
bool ConjuntoDados::CampoBooleano(const QString &nome) const { return ValorBooleano(Campo(nome), nome); }
QDateTime ConjuntoDados::CampoDataHora(const QString &nome) const { return ValorDataHora(Campo(nome), nome); }

} // namespace qv

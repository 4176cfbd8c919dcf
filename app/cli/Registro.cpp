/*
 * Turns the result of one run into text and back, and reduces errors to short fixed codes. Both
 * written forms, the key=value line and the JSON object, are built from the one list in Campos, so
 * a field added there appears in both at the same place. LeRegistroJson takes the JSON form apart
 * by key and has to be kept in step with that list by hand. The remaining functions map an engine
 * number, a connection message or an exception to the code a record can carry.
 */
#include "Registro.h"
#include "common/Motor.h"
#include "config/Inicio.h"
#include "engine/ExecutaScript.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::cli {

namespace {

// The fields in the order both forms write them.
QList<QPair<QString, QJsonValue>> Campos(const RegistroResultado &r) {
    // An empty log is written as JSON null, while the other empty texts stay empty strings. In the
    // line form both come out as "".
    QList<QPair<QString, QJsonValue>> c{
        {QStringLiteral("outcome"), r.desfecho},
        {QStringLiteral("version_before"), r.versaoAntes},
        {QStringLiteral("version_after"), r.versaoDepois},
        {QStringLiteral("executed"), r.executados},
        {QStringLiteral("failures"), r.falhas},
        {QStringLiteral("unrecorded"), r.semRegistro},
        {QStringLiteral("log"), r.log.isEmpty() ? QJsonValue() : QJsonValue(r.log)},
        {QStringLiteral("reason"), r.motivo},
        {QStringLiteral("message"), r.mensagem},
        {QStringLiteral("database"), r.banco},
        {QStringLiteral("engine"), r.motor},
        {QStringLiteral("version_target"), r.versaoAlvo},
        {QStringLiteral("exit_status"), r.status},
        {QStringLiteral("reason_detail"), r.detalheMotivo},
    };
    // Extra fields go last, so they do not shift the fixed ones.
    return c + r.extras;
}

// Leaves a value bare only when a reader splitting on spaces and = cannot misread it. An empty
// value is quoted so the pair still shows one: a b becomes "a b", and C:\x becomes "C:\\x".
QString ValorDaLinha(const QString &valor) {
    bool simples = !valor.isEmpty();
    for (const QChar c : valor)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char('=') || c == QLatin1Char('\\'))
            simples = false;
    if (simples) return valor;
    QString r = QStringLiteral("\"");
    for (const QChar c : valor) {
        // Quotes and backslashes keep their character and gain a backslash in front; line breaks
        // and tabs are replaced by two visible characters, which keeps the record on one line.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) r += QLatin1Char('\\');
        if (c == QLatin1Char('\n')) r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) r += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) r += QStringLiteral("\\t");
        else r += c;
    }
    return r + QLatin1Char('"');
}

// A JSON value as its compact text.
QString TextoJson(const QJsonValue &v) {
    // QJsonDocument takes only an array or an object at its top level, so the value is wrapped in
    // an array and the two brackets are cut off again: [3] gives 3.
    const QByteArray lista = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(lista.mid(1, lista.size() - 2));
}

// Arrays and objects become JSON text first and are then quoted like any string. Numbers and
// booleans need no quoting.
QString ValorDaLinha(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::Null: return ValorDaLinha(QString());
    case QJsonValue::String: return ValorDaLinha(v.toString());
    case QJsonValue::Array:
    case QJsonValue::Object: return ValorDaLinha(TextoJson(v));
    default: return TextoJson(v);
    }
}

} // namespace

QString LinhaDoRegistro(const RegistroResultado &r) {
    QStringList pares;
    for (const auto &[chave, valor] : Campos(r)) pares << chave + QLatin1Char('=') + ValorDaLinha(valor);
    return pares.join(QLatin1Char(' '));
}

// Joined by hand because QJsonObject sorts its keys, which would lose the order set in Campos.
// TextoJson does the escaping of keys and values.
QString JsonDoRegistro(const RegistroResultado &r) {
    QStringList pares;
    for (const auto &[chave, valor] : Campos(r)) pares << TextoJson(chave) + QLatin1Char(':') + TextoJson(valor);
    return QLatin1Char('{') + pares.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Returns false, with r unchanged, unless the text is a JSON object with a string "outcome". Other
// missing fields become empty or 0, and extra fields are not read back.
bool LeRegistroJson(const QByteArray &json, RegistroResultado &r) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    if (!o.value(QStringLiteral("outcome")).isString()) return false;
    r.desfecho = o.value(QStringLiteral("outcome")).toString();
    r.versaoAntes = o.value(QStringLiteral("version_before")).toString();
    r.versaoDepois = o.value(QStringLiteral("version_after")).toString();
    r.executados = o.value(QStringLiteral("executed")).toInt();
    r.falhas = o.value(QStringLiteral("failures")).toInt();
    r.semRegistro = o.value(QStringLiteral("unrecorded")).toInt();
    r.log = o.value(QStringLiteral("log")).toString();
    r.motivo = o.value(QStringLiteral("reason")).toString();
    r.mensagem = o.value(QStringLiteral("message")).toString();
    r.banco = o.value(QStringLiteral("database")).toString();
    r.motor = o.value(QStringLiteral("engine")).toString();
    r.versaoAlvo = o.value(QStringLiteral("version_target")).toString();
    // A record without a usable exit status counts as 2, the worst one, and not as the 0 that
    // toInt() would give by default.
    r.status = o.value(QStringLiteral("exit_status")).toInt(2);
    r.detalheMotivo = o.value(QStringLiteral("reason_detail")).toString();
    return true;
}

QString CodigoMotor(int motor) {
    switch (motor) {
    case MotorInterbase: return QStringLiteral("firebird");
    case MotorOracle: return QStringLiteral("oracle");
    case MotorDB2: return QStringLiteral("db2");
    case MotorSQLServer: return QStringLiteral("sqlserver");
    }
    // An engine number outside the four known ones is returned as its digits, so the code is never
    // empty.
    return QString::number(motor);
}

// The order decides when a message fits several tests: a refused login wins over whatever cause is
// found, and a held database over a missing one. A message that fits none gets the general
// connection-failed.
QString MotivoDaConexao(const QString &mensagem) {
    const TipoFalhaBanco tipo = TipoPelaMensagem(mensagem);
    const CausaDaRecusa causa = CausaPelaMensagem(mensagem);
    if (tipo == TipoFalhaBanco::LoginRecusado) return QStringLiteral("login-refused");
    if (causa == CausaDaRecusa::BancoPreso) return QStringLiteral("database-held");
    if (causa == CausaDaRecusa::BancoInexistente || FaltaOBancoDados(mensagem))
        return QStringLiteral("database-missing");
    if (tipo == TipoFalhaBanco::ConexaoPerdida || causa == CausaDaRecusa::ServidorInalcancavel)
        return QStringLiteral("server-unreachable");
    return QStringLiteral("connection-failed");
}

QString MotivoDoErro(const std::exception &x) {
    // ErroParada is asked first because it stands for either cause, and SemEspaco() tells which.
    // An exception of any other type falls through to the general "error".
    if (const auto *parada = dynamic_cast<const ErroParada *>(&x))
        return parada->SemEspaco() ? QStringLiteral("no-disk-space") : QStringLiteral("connection-lost");
    if (dynamic_cast<const ErroSemEspaco *>(&x)) return QStringLiteral("no-disk-space");
    if (dynamic_cast<const ErroConexaoPerdida *>(&x)) return QStringLiteral("connection-lost");
    return QStringLiteral("error");
}

} // namespace qv::cli

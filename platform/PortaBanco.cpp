/*
 * Turns loosely typed field values into text, integers, booleans and date-times, since drivers may
 * deliver the same column in different types. The dataset getters fetch a field and pass its name
 * along, so that a failed conversion raises an error naming the column. Profile parameter look-up
 * and command text assignment are here too.
 */
#include "PortaBanco.h"
#include "common/Texto.h"

namespace qv {

QString PerfilConexao::Parametro(const QString &nome) const {
    // The "=" is part of the prefix, so asking for "Data" does not match a line "Database=x".
    const QString prefixo = nome + QLatin1Char('=');
    for (const QString &linha : Parametros)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive)) return linha.mid(prefixo.size());
    return {};
}

void ConjuntoDados::DefineTexto(const QString &texto) {
    texto_ = Apara(texto);
    // Called after the text is stored, so an override already sees the new, trimmed text.
    AoDefinirTexto();
}

QString ValorTexto(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

qint64 ValorInteiro(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return 0;
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        n = qint64(d);
        // Accepts a floating value only when it is whole: 3.0 gives 3, while 3.5 becomes 3,
        // differs and raises.
        ok = double(n) == d;
    } else {
        n = v.toString().trimmed().toLongLong(&ok);
        // A Boolean's text is "true" or "false", which does not parse as a number, so it is
        // converted here to 1 or 0.
        if (!ok && v.typeId() == QMetaType::Bool) {
            n = v.toBool();
            ok = true;
        }
    }
    if (!ok) throw Erro(QStringLiteral("Column %1: '%2' is not an integer").arg(coluna, v.toString()));
    return n;
}

bool ValorBooleano(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("Y")) return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") || t.isEmpty()) return false;
    bool ok = false;
    // Other text must be a whole number: "0" is false, "2" and "-1" are true, "1.5" raises.
    const qint64 n = t.toLongLong(&ok);
    if (!ok) throw Erro(QStringLiteral("Column %1: '%2' is not a Boolean").arg(coluna, v.toString()));
    return n != 0;
}

QDateTime ValorDataHora(const QVariant &v, const QString &coluna) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // A date without a time becomes the start of that day in local time.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!d.isValid()) throw Erro(QStringLiteral("Column %1: '%2' is not a date").arg(coluna, v.toString()));
    return d;
}

QString ConjuntoDados::CampoTexto(const QString &nome) const { return ValorTexto(Campo(nome)); }
qint64 ConjuntoDados::CampoInteiro(const QString &nome) const { return ValorInteiro(Campo(nome), nome); }
bool ConjuntoDados::CampoBooleano(const QString &nome) const { return ValorBooleano(Campo(nome), nome); }
QDateTime ConjuntoDados::CampoDataHora(const QString &nome) const { return ValorDataHora(Campo(nome), nome); }

} // namespace qv

#include "DataRegional.h"
#include "Erro.h"
#include "Texto.h"
#include <QLocale>
#include <QStringList>

namespace qv {

namespace {

QChar SeparadorData() {
    for (const QChar c : FormatoDataCurta())
        if (!c.isLetter()) return c;
    return QLatin1Char('/');
}

// Order of day, month and year in the regional short format, as 'd', 'M', 'y'.
QString OrdemData() {
    QString ordem;
    for (const QChar c : FormatoDataCurta()) {
        const QChar minuscula = c == QLatin1Char('M') ? c : c.toLower();
        if ((minuscula == QLatin1Char('d') || minuscula == QLatin1Char('M') || minuscula == QLatin1Char('y')) &&
            !ordem.contains(minuscula))
            ordem += minuscula;
    }
    return ordem.size() == 3 ? ordem : QStringLiteral("dMy");
}

} // namespace

// Some locales, the C locale among them, write the month as a word even in
// their short format: they have no numeric date to read or write, so
// day/month/year with "/" stands in for them.
QString FormatoDataCurta() {
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    return formato.contains(QStringLiteral("MMM")) ? QStringLiteral("dd/MM/yyyy") : formato;
}

QDate ConverteData(const QString &texto) {
    const QStringList partes = texto.split(SeparadorData());
    QString ordem = OrdemData();
    // Day and month alone mean this year, as the regional conversion reads them.
    int d = 0, m = 0, y = QDate::currentDate().year();
    if (partes.size() == 2) ordem.remove(QLatin1Char('y'));
    bool ok = partes.size() == ordem.size();
    for (int i = 0; ok && i < ordem.size(); ++i) {
        const QString parte = partes[i].trimmed();
        ok = !parte.isEmpty();
        for (const QChar c : parte) ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
        const int n = ok ? parte.toInt(&ok) : 0;
        if (ordem[i] == QLatin1Char('d')) d = n;
        else if (ordem[i] == QLatin1Char('M')) m = n;
        else {
            y = n;
            if (parte.size() <= 2) {
                const int base = QDate::currentDate().year() - 50;
                y += base / 100 * 100;
                if (y < base) y += 100;
            }
        }
    }
    const QDate data = ok ? QDate(y, m, d) : QDate();
    if (!data.isValid()) throw Erro(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

QString DataCurta(const QDate &data) {
    const QChar sep = SeparadorData();
    return ComZeros(data.day(), 2) + sep + ComZeros(data.month(), 2) + sep + ComZeros(data.year() % 100, 2);
}

} // namespace qv

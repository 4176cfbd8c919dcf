#pragma once
// Dates as the region writes them short: the header's expiry date is read
// that way, the expiry message and the log's header write it back that way.
#include <QDate>
#include <QString>

namespace qv {

// The regional short date format, numeric: day/month/year with "/" where the
// region's short format names the month.
QString FormatoDataCurta();
// A date written in the regional short date format (order and separator of
// QLocale(); day/month/year with "/" where that format names the month);
// two-digit years fall within fifty years of today. Raises qv::Erro.
QDate ConverteData(const QString &texto);
// A date as day, month and two-digit year, joined by the regional separator.
QString DataCurta(const QDate &data);

} // namespace qv

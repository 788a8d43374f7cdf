/*
 * Builds an iCalendar file from one year's departure records and saves it where the user chooses.
 * exportYear reads the records, either all of them or only the listed numbers, under a busy
 * cursor. write turns each usable record into an all-day VEVENT inside a VCALENDAR held by a
 * unique_ptr, then serializes the calendar once. Records whose departure date cannot be used are
 * counted as skipped instead of failing the export, and the counts decide which message the user
 * sees. Saving goes through QSaveFile, after which the user may open the file with the desktop's
 * calendar.
 */
#include "calendar/ICalendarExport.h"

#include "calendar/DepartureFile.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "storage/ArchiveError.h"
#include "widgets/ArchiveCard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <libical/ical.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace ical {

namespace {

const QString kTitle = QStringLiteral("Esporta in iCalendar");
const QString kBreak = QStringLiteral("\r\n\r\n");
const QString kNoFile = QStringLiteral("Nessun file iCalendar è stato creato.");

// icalcomponent_free also frees child components, so freeing the calendar releases every event and
// alarm added to it.
struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A stored text as iCalendar text: UTF-8, trimmed, without the control characters a TEXT
// value may not hold (libical escapes the rest).
QByteArray utf8(std::string_view stored) {
    // Control characters become spaces instead of being dropped, so a tab between two words still
    // keeps them apart.
    QString s = cp1252::toQString(text::trimmedView(stored));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s.toUtf8();
}

icaltimetype dateValue(const Date& d) {
    // icaltime_null_date marks the value as a date without a time, which makes DTSTART and DTEND
    // all-day values.
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

// The days of warning, when there are any: one to three digits, leading zeros allowed.
std::optional<int> warning(const TPartenza& p) {
    const std::string_view days = text::trimmedView(p.Avviso);
    // Unlike warningDays this never throws, so an unreadable warning simply means no alarm.
    if (days.empty() || days.size() > 3)
        return std::nullopt;
    int n = 0;
    for (char c : days) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Leading zeros are accepted, so "007" gives 7; zero gives no alarm, the same as empty.
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

constexpr Date kLastDay{3000, 12, 31}; // libical writes no later day

// The first day after the trip: the day after the return, or after the departure when the
// return is missing, unreadable or before the departure.
Date endOf(const TPartenza& p, const Date& start) {
    const auto back = parseDateText(text::trimmedView(p.DataRientro));
    // DTEND of an all-day event is exclusive, which is why a day is added. A departure on
    // 05/03/2024 returning 08/03/2024 ends on 09/03/2024. A return of 01/03/2024 falls back to the
    // start and gives 06/03/2024. A return at or after kLastDay also falls back, so the end never
    // goes past kLastDay.
    return (back && *back >= start && *back < kLastDay ? *back : start).addDays(1);
}

QByteArray description(const TPartenza& p) {
    // The entries hold references into p, so the array is valid only while p is.
    const struct {
        const char* label;
        const std::string& value;
    } lines[] = {
        {"Scopo del viaggio: ", p.Scopo},
        {"Viaggiatori: ", p.Viaggiatori},
        {"Accompagnatori: ", p.Accompagnatori},
        {"Trasporto: ", p.Trasporto},
        {"Spese: ", p.Spese},
        {"Note: ", p.Note},
        {"File allegato 1: ", p.File1},
        {"File allegato 2: ", p.File2},
        {"File allegato 3: ", p.File3},
    };
    QByteArrayList out;
    for (const auto& line : lines) {
        const QByteArray value = utf8(line.value);
        // Fields that are empty once trimmed are left out; when all are empty the result is empty
        // and event adds no DESCRIPTION.
        if (!value.isEmpty())
            out << QByteArray(line.label) + value;
    }
    // Lines are separated by a plain LF, which libical escapes as \n when it serializes TEXT.
    return out.join('\n');
}

icalcomponent* event(const TPartenza& p, const Date& start, const std::string& uid,
                     const icaltimetype& stamp) {
    // The event is returned unowned; write adds it to the calendar, which frees it.
    icalcomponent* e = icalcomponent_new_vevent();
    icalcomponent_add_property(e, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(e, icalproperty_new_dtstart(dateValue(start)));
    icalcomponent_add_property(e, icalproperty_new_dtend(dateValue(endOf(p, start))));
    const QByteArray summary = utf8(p.Destinazione);
    icalcomponent_add_property(e, icalproperty_new_summary(summary.constData()));
    const QByteArray details = description(p);
    if (!details.isEmpty())
        icalcomponent_add_property(e, icalproperty_new_description(details.constData()));
    // Free time: the departures are mostly the travelers' trips, not the user's own.
    icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (const auto days = warning(p)) {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger{};
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        trigger.duration.is_neg = 1;
        // A negative duration of N days relative to the start, so the alarm fires N days before
        // the departure day: an Avviso of "3" gives a trigger of -P3D.
        trigger.duration.days = unsigned(*days);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        const QByteArray text = QByteArray("Partenza: ") + summary;
        icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
        icalcomponent_add_component(e, alarm);
    }
    return e;
}

QString count(int n, const char* one, const char* many) {
    // The %1 in the plural form takes n, so 4 gives "... di 4 schede ...".
    return n == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(n);
}

// The departures to export: all records of the year's file, or those numbered in only. None
// when the file is missing, which is not created. ArchiveError when it cannot be read.
std::vector<TPartenza> readDepartures(AppContext& ctx, int year,
                                      const std::optional<std::vector<int>>& only) {
    std::vector<TPartenza> departures;
    // An empty list of numbers exports nothing and never opens the year file.
    if (only && only->empty())
        return departures;
    DepartureFile file(ctx.nativePath(QString()), year, ctx.fileSystem());
    // Checked before the scan, so a missing year file gives no departures instead of being read.
    if (!QFile::exists(QFile::decodeName(QByteArray::fromStdString(file.path()))))
        return departures;
    // Walks only alongside the scan with one forward cursor, which assumes both are ascending.
    // With only = {2, 5} and records 1 to 6: record 1 is skipped, 2 is kept, 3 moves the cursor to
    // 5 and is skipped, 5 is kept, and 6 runs the cursor to the end. Numbers missing from the file
    // are passed over.
    auto next = only ? only->begin() : std::vector<int>::const_iterator();
    file.scan([&](int number, const TPartenza& record) {
        if (only) {
            while (next != only->end() && *next < number)
                ++next;
            if (next == only->end() || *next != number)
                return;
        }
        departures.push_back(record);
    });
    return departures;
}

bool save(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any existing file at path unchanged.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

} // namespace

std::string uidOf(const TPartenza& departure, int occurrence) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string* field :
         {&departure.DataPartenza, &departure.Destinazione, &departure.Viaggiatori}) {
        // Each field is trimmed before hashing, so padding in the stored text does not change the
        // UID.
        const std::string_view v = text::trimmedView(*field);
        hash.addData(QByteArrayView(v.data(), qsizetype(v.size())));
        hash.addData(QByteArrayView("\x1f", 1)); // "ab"+"c" is not "a"+"bc"
    }
    // Keeps the first 32 of the 40 SHA-1 hex digits. A second identical departure gets the same
    // digits plus "-2", a third "-3", and every UID then gets a fixed domain suffix.
    std::string uid = hash.result().toHex().left(32).toStdString();
    if (occurrence > 1)
        uid += '-' + std::to_string(occurrence);
    return uid + "@tramonda";
}

Calendar write(std::span<const TPartenza> departures, const QDateTime& stamp) {
    Calendar out;
    // Held by Component, so the calendar and all its events are freed on every return, including
    // the throw below.
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Tramonda//Partenze//IT"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The stamp is the local date and time of the export, converted to UTC for DTSTAMP.
    const icaltimetype utcStamp = icaltime_from_timet_with_zone(time_t(stamp.toSecsSinceEpoch()), 0,
                                                                icaltimezone_get_utc_timezone());

    std::map<std::string, int> seen; // identical departures get distinct UIDs
    for (const TPartenza& p : departures) {
        const auto start = parseDateText(text::trimmedView(p.DataPartenza));
        // Unparseable dates and dates at or after kLastDay add to skipped and produce no event;
        // the other records still export.
        if (!start || *start >= kLastDay) {
            ++out.skipped;
            continue;
        }
        const std::string first = uidOf(p);
        // seen counts each base UID. Two records with the same departure date, destination and
        // travellers get "x" and "x-2", so the file holds no duplicate UID.
        const int occurrence = ++seen[first];
        const std::string uid = occurrence == 1 ? first : uidOf(p, occurrence);
        icalcomponent_add_component(calendar.get(), event(p, *start, uid, utcStamp));
        ++out.written;
    }
    // When nothing was written, bytes stays empty and nothing is serialized; exportYear tells the
    // user instead.
    if (out.written == 0)
        return out;
    // The _r variant returns a buffer the caller owns, freed as soon as it has been copied into
    // bytes.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
        throw std::runtime_error("Impossibile comporre il calendario iCalendar.");
    out.bytes = QByteArray(text);
    icalmemory_free_buffer(text);
    return out;
}

void exportYear(AppContext& ctx, QWidget* parent, int year,
                const std::optional<std::vector<int>>& only) {
    Calendar calendar;
    bool readable = true;
    {
        const BusyCursor busy;
        // The busy cursor covers only reading and building. ArchiveError from reading the year
        // file is caught here; any other exception leaves this function.
        try {
            calendar = write(readDepartures(ctx, year, only),
                             QDateTime(ctx.clock().today(), ctx.clock().currentTime()));
        } catch (const ArchiveError&) {
            readable = false;
        }
    }
    // Messages come after the hourglass is gone: the program is waiting for the user.
    if (!readable) {
        ctx.messages().show(card::archiveFailureMessage());
        return;
    }
    // When no event was written, the message says whether there was nothing at all or whether
    // every departure had an unusable date, giving the count of those; no save dialog is shown.
    if (calendar.written == 0) {
        ctx.messages().show(
            (calendar.skipped == 0
                 ? QStringLiteral("Attenzione: non ci sono partenze da esportare.")
                 : QStringLiteral("Attenzione: nessuna partenza può essere esportata: ") +
                       count(calendar.skipped,
                             "la data di partenza dell'unica scheda non è valida.",
                             "la data di partenza di %1 schede non è valida.")) +
            kBreak + kNoFile);
        return;
    }

    const QString suggested =
        QDir::homePath() + QStringLiteral("/Partenze %1.ics").arg(year, 4, 10, QLatin1Char('0'));
    const QString path = ctx.fileDialogs().saveFile(
        parent, kTitle, QStringLiteral("File iCalendar (*.ics)"), suggested);
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty())
        return;
    QString error;
    bool saved;
    {
        const BusyCursor busy;
        saved = save(path, calendar.bytes, error);
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (!saved) {
        ctx.messages().show(
            QStringLiteral("Attenzione: il file \"%1\" non può essere salvato.").arg(shown) +
            kBreak + error);
        return;
    }
    QString text = QStringLiteral("Il file \"%1\" è stato salvato.").arg(shown);
    // Skipped records are still reported after a successful save, so the user knows the file is
    // incomplete.
    if (calendar.skipped > 0)
        text += kBreak + count(calendar.skipped,
                               "Una scheda non è stata esportata perché la sua data di "
                               "partenza non è valida.",
                               "%1 schede non sono state esportate perché la loro data di "
                               "partenza non è valida.");
    text += kBreak + QStringLiteral("Aprirlo con il calendario del sistema?");
    if (ctx.messages().confirm(kTitle, text))
        ctx.openOrTell(path, QStringLiteral("open"),
                       desktop::cannotOpen(QStringLiteral("il file con un calendario")), path);
}

} // namespace ical

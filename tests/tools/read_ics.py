"""Prints what an .ics file holds, as JSON, read with python3-icalendar: the calendar's
properties, and for every event its UID, summary, description, start and end (as ISO dates,
with whether they are all-day dates) and its alarms (action, trigger in seconds, what the
trigger is related to, description)."""
import datetime
import json
import sys

from icalendar import Calendar

cal = Calendar.from_ical(open(sys.argv[1], "rb").read())
out = {name: str(cal.get(name, "")) for name in ("VERSION", "PRODID", "CALSCALE", "METHOD")}
out["events"] = []


def day(component, name):
    value = component.decoded(name)
    return {"date": value.isoformat(),
            "allDay": isinstance(value, datetime.date) and not isinstance(value, datetime.datetime)}


for event in cal.walk("VEVENT"):
    e = {"uid": str(event["UID"]), "summary": str(event.get("SUMMARY", "")),
         "description": str(event.get("DESCRIPTION", "")),
         "start": day(event, "DTSTART"), "end": day(event, "DTEND"),
         "stamp": event.decoded("DTSTAMP").isoformat(), "alarms": []}
    for alarm in event.walk("VALARM"):
        trigger = alarm["TRIGGER"]
        e["alarms"].append({"action": str(alarm["ACTION"]),
                            "trigger": alarm.decoded("TRIGGER").total_seconds(),
                            "related": str(trigger.params.get("RELATED", "START")),
                            "description": str(alarm.get("DESCRIPTION", ""))})
    out["events"].append(e)
json.dump(out, sys.stdout, ensure_ascii=False)

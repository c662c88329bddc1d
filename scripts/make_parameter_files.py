#!/usr/bin/env python3
"""Writes the default parameter description files data/Parameter/{E,D}_{QRA,VKL,Alpha}.PAR.

The files use the .apa layout: one value line per parameter of axis 1, then
one block per parameter: "$<number>,<line count>" and the description lines.
Lines end with CR LF; German text is stored as Latin-1, as the files are 8-bit.
Run it from anywhere; it rewrites the files next to this repository's data/.
"""
import pathlib

# number: (QRA value, VKL value, Alpha value or None, English lines, German lines)
PARAMETERS = {
    1: ("400", "1000", "400",
        ["Start frequency in Hz: the step rate at which every move starts and stops."],
        ["Startfrequenz in Hz: Schrittfrequenz, mit der jede Fahrt beginnt und endet."]),
    2: ("100", "400", "100",
        ["Acceleration ramp in Hz/ms."],
        ["Beschleunigungsrampe in Hz/ms."]),
    3: ("1.000", "1.000", "1.000",
        ["Axis factor and jog distance: units per step.",
         "Jog moves travel this distance; the position display multiplies the counter by it.",
         "Its number of decimals sets the number format of generated programs."],
        ["Achsfaktor und Tippweite: Einheiten pro Schritt.",
         "Tippfahrten legen diese Strecke zurück; die Positionsanzeige multipliziert den Zähler damit.",
         "Die Anzahl der Nachkommastellen bestimmt das Zahlenformat erzeugter Programme."]),
    4: ("100", "400", "100",
        ["Deceleration ramp in Hz/ms."],
        ["Bremsrampe in Hz/ms."]),
    5: ("2000", "4000", "2000",
        ["Reference run frequency, slow phase, in Hz (leaving the reference switch)."],
        ["Referenzfahrfrequenz, langsame Phase, in Hz (Freifahren vom Referenzschalter)."]),
    6: ("0", "0", "0",
        ["Reference offset in steps: distance moved after the reference switch was left."],
        ["Referenzversatz in Schritten: Strecke nach dem Verlassen des Referenzschalters."]),
    7: ("40000", "400000", "40000",
        ["Maximum step frequency in Hz. No move runs faster."],
        ["Maximale Schrittfrequenz in Hz. Keine Fahrt läuft schneller."]),
    8: ("1000", "2000", "1000",
        ["Emergency stop ramp in Hz/ms, used when a limit switch or the stop input trips."],
        ["Nothaltrampe in Hz/ms, wirksam beim Ansprechen eines Endschalters oder des Stoppeingangs."]),
    9: ("8000", "40000", "8000",
        ["Reference run frequency, fast phase, in Hz (searching the reference switch)."],
        ["Referenzfahrfrequenz, schnelle Phase, in Hz (Suche des Referenzschalters)."]),
    10: ("0", "0", "0",
         ["Reference direction: 0 = minus, 1 = plus."],
         ["Referenzrichtung: 0 = minus, 1 = plus."]),
    11: ("0", "0", "0",
         ["Limit switch polarity: 0 = normally closed, 1 = normally open."],
         ["Endschalterpolarität: 0 = Öffner, 1 = Schließer."]),
    12: ("-99999999", "-99999999", "-9999999",
         ["Software limit minus in steps."],
         ["Software-Endschalter minus in Schritten."]),
    13: ("99999999", "99999999", "9999999",
         ["Software limit plus in steps."],
         ["Software-Endschalter plus in Schritten."]),
    14: ("10000", "20000", "10000",
         ["Run frequency in Hz: the speed of positioning moves and of the operation window's slider."],
         ["Lauffrequenz in Hz: Geschwindigkeit der Positionierfahrten und des Schiebers im Fahrbetrieb."]),
    15: ("8000", "80000", "8000",
         ["Jog frequency in Hz."],
         ["Tippfrequenz in Hz."]),
    16: ("0", "0", "0",
         ["Backlash compensation in steps, added when the direction changes."],
         ["Umkehrspielausgleich in Schritten, bei Richtungswechsel zugegeben."]),
    17: ("2", "2", "2",
         ["In-position window in steps."],
         ["Positionsfenster in Schritten."]),
    18: ("5", "5", None,
         ["Input debounce time in ms."],
         ["Entprellzeit der Eingänge in ms."]),
    19: ("100", "100", None,
         ["Brake release delay in ms before a move starts."],
         ["Bremslüftverzögerung in ms vor Fahrtbeginn."]),
    20: ("0", "0", None,
         ["Position counter in steps (actual position of the axis)."],
         ["Positionszähler in Schritten (Istposition der Achse)."]),
    21: ("0", "0", None,
         ["Position counter relative to the last zero point in steps; set to 0 after a minus reference run."],
         ["Positionszähler bezogen auf den letzten Nullpunkt in Schritten; nach einer Referenzfahrt minus 0."]),
    22: ("0", "0", None,
         ["Encoder counter in encoder increments."],
         ["Encoderzähler in Encoderinkrementen."]),
    23: ("500", "1000", None,
         ["Encoder resolution in lines per revolution."],
         ["Encoderauflösung in Strichen pro Umdrehung."]),
    24: ("50", "50", None,
         ["Following error limit in steps between position counter and encoder."],
         ["Schleppfehlergrenze in Schritten zwischen Positionszähler und Encoder."]),
    25: ("0", "0", None,
         ["Encoder monitoring: 0 = off, 1 = stop on following error, 2 = correct position."],
         ["Encoderüberwachung: 0 = aus, 1 = Halt bei Schleppfehler, 2 = Position korrigieren."]),
    26: ("200", "200", None,
         ["Motor full steps per revolution."],
         ["Vollschritte des Motors pro Umdrehung."]),
    27: ("1", "1", None,
         ["Gear ratio numerator."],
         ["Getriebeübersetzung, Zähler."]),
    28: ("1", "1", None,
         ["Gear ratio denominator."],
         ["Getriebeübersetzung, Nenner."]),
    29: ("0", "0", None,
         ["Direction of rotation: 0 = normal, 1 = reversed."],
         ["Drehrichtung: 0 = normal, 1 = umgekehrt."]),
    30: ("0", "0", None,
         ["Ramp shape: 0 = linear, 1 = S-curve."],
         ["Rampenform: 0 = linear, 1 = S-Kurve."]),
    31: ("10", "10", None,
         ["S-curve rounding in ms (only with ramp shape 1)."],
         ["S-Kurven-Verrundung in ms (nur bei Rampenform 1)."]),
    32: ("1", "1", None,
         ["Reference switch input number."],
         ["Eingangsnummer des Referenzschalters."]),
    33: ("2", "2", None,
         ["Limit switch minus input number (0 = none)."],
         ["Eingangsnummer des Endschalters minus (0 = keiner)."]),
    34: ("3", "3", None,
         ["Limit switch plus input number (0 = none)."],
         ["Eingangsnummer des Endschalters plus (0 = keiner)."]),
    35: ("0", "0", None,
         ["Enable input number (0 = always enabled)."],
         ["Eingangsnummer der Freigabe (0 = immer freigegeben)."]),
    36: ("0", "0", None,
         ["Ready output number (0 = none)."],
         ["Ausgangsnummer für Bereit (0 = keiner)."]),
    37: ("0", "0", None,
         ["Error output number (0 = none)."],
         ["Ausgangsnummer für Fehler (0 = keiner)."]),
    38: ("1", "1", None,
         ["Standstill current reduction: 0 = off, 1 = switch to the stop current at rest."],
         ["Stromabsenkung im Stillstand: 0 = aus, 1 = im Stillstand auf Haltestrom schalten."]),
    39: ("9600", "9600", None,
         ["Baud rate of the second serial interface."],
         ["Baudrate der zweiten seriellen Schnittstelle."]),
    40: ("10", "10", None,
         ["Stop current in 0.1 A (QRA/WRA) or 0.01 A steps with the fine scale.",
          "Current at rest after the run current delay time."],
         ["Haltestrom in 0,1 A (QRA/WRA) bzw. 0,01 A mit feiner Skala.",
          "Strom im Stillstand nach Ablauf der Verzögerungszeit."]),
    41: ("25", "25", None,
         ["Run current in 0.1 A (QRA/WRA) or 0.01 A steps with the fine scale."],
         ["Fahrstrom in 0,1 A (QRA/WRA) bzw. 0,01 A mit feiner Skala."]),
    42: ("30", "30", None,
         ["Boost current during acceleration and deceleration, same scale as the run current."],
         ["Booststrom beim Beschleunigen und Bremsen, gleiche Skala wie der Fahrstrom."]),
    43: ("200", "200", None,
         ["Run current delay time in ms: how long the run current is held after a move."],
         ["Verzögerungszeit Fahrstrom in ms: so lange bleibt der Fahrstrom nach einer Fahrt."]),
    44: ("100", "100", None,
         ["Boost time in ms at the start of a ramp."],
         ["Boostzeit in ms zu Beginn einer Rampe."]),
    45: ("3", "4", None,
         ["Step resolution index: 0 = full step, 1 = half step, 2 = 1/4, 3 = 1/8, 4 = 1/16,",
          "5 = 1/32, 6 = 1/64 step."],
         ["Schrittauflösung als Index: 0 = Vollschritt, 1 = Halbschritt, 2 = 1/4, 3 = 1/8, 4 = 1/16,",
          "5 = 1/32, 6 = 1/64 Schritt."]),
    46: (None, "1", None,
         ["Current decay mode: 0 = slow, 1 = mixed, 2 = fast."],
         ["Stromabbau-Modus: 0 = langsam, 1 = gemischt, 2 = schnell."]),
    47: (None, "0", None,
         ["Reaction to a power stage fault: 0 = stop the axis, 1 = stop all axes."],
         ["Reaktion auf Endstufenfehler: 0 = Achse anhalten, 1 = alle Achsen anhalten."]),
    48: (None, "1", None,
         ["Power stage variant (read only): 0 = standard, 1 = fine current scale with temperature sensor."],
         ["Endstufenvariante (nur lesen): 0 = Standard, 1 = feine Stromskala mit Temperaturfühler."]),
    49: (None, "35", None,
         ["Power stage temperature in °C (read only)."],
         ["Endstufentemperatur in °C (nur lesen)."]),
}

FAMILIES = {"QRA": (0, 45), "VKL": (1, 49), "Alpha": (2, 17)}


def render(column, count, language):
    lines = []
    for number in range(1, count + 1):
        lines.append(PARAMETERS[number][column])
    for number in range(1, count + 1):
        text = PARAMETERS[number][3 if language == "E" else 4]
        lines.append("$%d,%d" % (number, len(text)))
        lines.extend(text)
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "data" / "Parameter"
    folder.mkdir(parents=True, exist_ok=True)
    for family, (column, count) in FAMILIES.items():
        for language in ("E", "D"):
            (folder / f"{language}_{family}.PAR").write_bytes(render(column, count, language))


if __name__ == "__main__":
    main()

"""Composes the content of one measure folder from its facts (measures.py)
and its family texts (texts.py): every text block, list and table as a list
of lines, plus the values the readers must give back (for the self-check).
"""

from measures import REQUIREMENTS, SURFACES
from texts import FAMILY, GROUPS, SERVICE, WINDOW

# temperature correction factor Fx by surface, heating degree hours 75 kKh/a
FX = {"wall": 1.0, "roof": 1.0, "attic": 0.8, "cellar": 0.5, "floor_out": 1.0, "ground_wall": 0.6, "ground_floor": 0.5}
PRICE_PER_KWH = 0.12
FUNDING = {
    "boiler": "keine Förderung fossiler Wärmeerzeuger; förderfähig bleibt die Heizungsoptimierung (BEG EM, 15 %).",
    "chp": "keine BEG-Förderung bei Betrieb mit Erdgas; KWK-Zuschlag nach KWKG für den erzeugten Strom.",
    "pellet": "BEG Heizungsförderung: 30 % Grundförderung, Klimageschwindigkeitsbonus 20 %, Einkommensbonus 30 %, höchstens 70 %; 2500 Euro Emissionsbonus.",
    "heatpump": "BEG Heizungsförderung: 30 % Grundförderung, 5 % Effizienzbonus (natürliches Kältemittel), Klimageschwindigkeitsbonus 20 %, Einkommensbonus 30 %, höchstens 70 %.",
    "solar": "BEG Heizungsförderung: 30 % Grundförderung für solarthermische Anlagen.",
    "ventilation": "BEG Einzelmaßnahme Anlagentechnik: 15 % Zuschuss, mit iSFP-Bonus 20 %.",
    "exhaust": "Abluftanlagen ohne Wärmerückgewinnung werden nicht gefördert; mit Abluftwärmepumpe Heizungsförderung möglich.",
    "balancing": "BEG Heizungsoptimierung: 15 % Zuschuss, mit iSFP-Bonus 20 %.",
    "pv": "keine BEG-Förderung; Nullsteuersatz für Anlage und Speicher, Einspeisevergütung nach EEG.",
}
SERVICE_SAVING = {
    "boiler": "rund 10 bis 15 % weniger Endenergie durch geringere Bereitschafts- und Abgasverluste.",
    "pellet": "rund 85 % weniger CO2-Emissionen als mit dem Ölkessel; Brennstoffkosten etwa 30 % niedriger.",
    "heatpump": "bei einer Jahresarbeitszahl von 3,5 etwa 70 % weniger Endenergie als mit dem Gaskessel.",
    "solar": "rund 2000 kWh Brennstoff im Jahr, das entspricht etwa 200 Litern Heizöl.",
    "ventilation": "rund 20 kWh je m² Wohnfläche und Jahr an Lüftungswärme.",
    "chp": "rund 25 % Primärenergie gegenüber getrennter Erzeugung von Strom und Wärme.",
    "balancing": "rund 5 bis 10 % Heizenergie und bis zu 80 % Pumpenstrom.",
    "pv": "rund 5400 kWh Netzstrom im Jahr bei 60 % Eigenverbrauch.",
    "exhaust": "keine Wärmerückgewinnung; der Nutzen liegt im sicheren Feuchteschutz.",
}


def de(value, digits=2):
    return f"{value:.{digits}f}".replace(".", ",")


def half_up(value):
    return int(value + 0.5)


def money(value):
    return f"{value:,}".replace(",", ".")


def u_value(layers, surface):
    """U-value in W/(m²K) from layers listed from inside to outside. Layers
    outside a ventilated air layer do not count; the outer surface
    resistance then equals the inner one."""
    rsi, rse = SURFACES[surface]
    counted = []
    for layer in layers:
        if layer["hatch"] == "air" and layer["lambda"] is None:
            rse = rsi
            break
        counted.append(layer)
    share = max((l.get("wood_share", 0) for l in counted), default=0)
    r_ins = r_wood = rsi + rse
    for l in counted:
        if l["lambda"] is None:
            continue
        r = l["d"] / 1000 / l["lambda"]
        r_ins += r
        r_wood += l["d"] / 1000 / 0.13 if l.get("wood_share") else r
    return (1 - share) / r_ins + share / r_wood


def inside_out(facts, layers):
    """Layers are written in measures.py in the order of the drawing's
    construction; the ground floor and cellar ceiling list them from the
    bottom (cold side) up, so they are turned to inside-to-outside."""
    return list(reversed(layers)) if facts["surface"] in ("cellar", "ground_floor") else list(layers)


def insulation_layers(facts):
    before = {(l["key"], l["d"]) for l in facts["before"]}
    return [l for l in facts["io_after"] if l["hatch"].startswith("insulation") and (l["key"], l["d"]) not in before]


def prepare(facts):
    """Adds the derived values: U-values, symbols, requirements, savings."""
    f = dict(facts)
    kind = f.get("kind", "layers")
    f["kind"] = kind
    if kind == "layers":
        f["io_before"] = inside_out(f, f["before"])
        f["io_after"] = inside_out(f, f["after"])
        f["ub"] = round(u_value(f["io_before"], f["surface"]), 2)
        f["ua"] = round(u_value(f["io_after"], f["surface"]), 2)
    else:
        f["ub"], f["ua"] = f["u_before"], f["u_after"]
    f["U"] = "U" + f["usym"]
    f["unit"] = "W/(m·K)" if f["usym"] == "R" else "W/(m²K)"
    f["geg"], f["beg"] = REQUIREMENTS[f["req"]] if f["req"] else ("", "")
    f["saving_pct"] = round(100 * (f["ub"] - f["ua"]) / f["ub"]) if f["ub"] else 0
    fx = FX.get(f.get("surface"), 1.0)
    f["kwh"] = round((f["ub"] - f["ua"]) * 75 * fx)
    f["eur"] = half_up(f["kwh"] * PRICE_PER_KWH)
    if kind == "layers":
        ins = insulation_layers(f)
        f["ins"] = ins[0] if ins else f["io_after"][0]
    return f


def family_of(f):
    if f["kind"] == "window":
        return WINDOW
    if f["kind"] == "service":
        return SERVICE
    return FAMILY[f["family"]]


def fill(text, f):
    return text.format(Part=f["part"][:1].upper() + f["part"][1:], detail=f["detail"], frame=f.get("frame", ""), old=f.get("old", ""), new=f.get("new", ""))


def u_sentence(f):
    if f["kind"] == "service":
        return (f"Die Wärmeverluste der Verteilleitungen im unbeheizten Keller sinken von {f['U']} = {de(f['ub'])} auf "
                f"{f['U']} = {de(f['ua'])} W/(m·K) je Meter Leitung." if f["ub"] != f["ua"] else
                "Die Verteilleitungen sind von dieser Maßnahme nicht betroffen.")
    return (f"Der Wärmedurchgangskoeffizient sinkt von {f['U']} = {de(f['ub'])} auf {f['U']} = {de(f['ua'])} W/(m²K); "
            f"der Wärmeverlust über das Bauteil wird um rund {f['saving_pct']} % kleiner.")


def requirement_sentence(f):
    if f["kind"] == "service":
        return "Für Heizungsanlagen gelten die Vorgaben des GEG §§ 71 bis 73 (erneuerbare Energien, Austauschpflicht, Beratung) und für Leitungen GEG Anlage 8."
    ua, geg, beg = f["ua"], float(f["geg"].replace(",", ".")), float(f["beg"].replace(",", "."))
    text = f"Das GEG verlangt bei der Erneuerung höchstens {f['U']} = {f['geg']} W/(m²K), die BEG-Förderung höchstens {f['beg']} W/(m²K)."
    if ua <= beg:
        return text + " Beide Anforderungen werden erfüllt."
    if ua <= geg:
        better = "ein Fenster mit kleinerem U-Wert" if f["kind"] == "window" else "mehr Dämmung"
        return text + f" Die GEG-Anforderung wird erfüllt, für die Förderung ist {better} nötig."
    if f["kind"] == "window":
        return text + (" Wird nur die Verglasung erneuert, gilt nach GEG für das Glas Ug höchstens 1,1 W/(m²K); "
                       "für Kasten- und Verbundfenster gelten erleichterte Anforderungen.")
    return text + (" Ist die Anforderung technisch nicht erreichbar (begrenzter Hohlraum, Innendämmung), genügt nach GEG die höchstmögliche Dämmschichtdicke "
                   "mit einer Wärmeleitfähigkeit von höchstens 0,035 W/(m·K).")


def kurzbeschreibung(f):
    lines = [f["kurz"], u_sentence(f)]
    if f["kind"] == "layers":
        lines.append(f"Das spart rund {f['kwh']} kWh Heizwärme je m² Bauteilfläche und Jahr, bei 12 ct/kWh etwa {f['eur']} Euro je m².")
    elif f["kind"] == "service":
        lines.append(f"Bestand: {f['old']}. Neu: {f['new']}.")
    return "<br>".join(lines)


def zu_beachten(f):
    fam, grp = family_of(f), GROUPS.get(f["family"], family_of(f))
    first = lambda s: fill(s, f).split(". ")[0].rstrip(".") + "."
    return "<br>".join([f["hinweis"], requirement_sentence(f), "Feuchte: " + first(fam["feuchte"] or f.get("bauphysik", "")),
                        "Luftdichtheit: " + first(grp["luftdicht"])])


def so_geht_es(f):
    steps = family_of(f)["schritte"]
    return "<br>".join(["So geht es:"] + [f"{i}. {s}" for i, s in enumerate(steps, 1)])


def layer_text(l):
    return l["name"] if l["hatch"] == "membrane" else f"{l['name']}, {l['d']} mm"


def section_texts(f):
    """caption -> list of text lines of the BBSR sections of this measure."""
    fam, grp = family_of(f), GROUPS.get(f["family"], family_of(f))
    if f["family"] == "special":
        return {
            "Einleitung": [f["einleitung"], f["kurz"]],
            "Konstruktive Aspekte": [f["konstruktiv"], f["hinweis"]],
            "Bauphysikalische Aspekte": [f["bauphysik"], u_sentence(f), requirement_sentence(f)],
        }
    if f["kind"] == "layers":
        build = "Aufbau nach der Sanierung, von innen nach außen: " + "; ".join(layer_text(l) for l in f["io_after"]) + "."
    elif f["kind"] == "window":
        build = f"Bestand: {f['old']}. Neu: Rahmen {f['frame']}" + (f", {f['panes']}-fach verglast, g = {f['g']}." if f["panes"] else ", gedämmtes Türblatt.")
    else:
        build = "Komponenten: " + "; ".join(item for item, _, _ in f["costs"]) + "."
    warm = [u_sentence(f), requirement_sentence(f)]
    if f["kind"] == "layers":
        warm.append(f"Die Heizwärmeersparnis beträgt rund {f['kwh']} kWh je m² Bauteilfläche und Jahr.")
    elif f["kind"] == "service":
        warm.append("Einsparung: " + SERVICE_SAVING[f["scheme"]])
    sections = {
        "Einleitung": [fill(fam["einleitung"], f), f["kurz"]],
        "Konstruktion": [fill(fam["konstruktion"], f), build],
        "Wärmeschutz": warm,
        "Wärmebrücken": [fill(grp["waermebruecken"], f)],
        "Feuchteschutz": [fill(fam["feuchte"], f), f["hinweis"]],
        "Luftdichtheit": [fill(grp["luftdicht"], f)],
        "Brandschutz": [fill(grp["brand"], f)],
        "Schallschutz": [fill(grp["schall"], f)],
    }
    left_out = {"Schallschutz": ("fd1", "fd3", "fd6", "fdb2", "fdb4", "fdb5", "ebw1"),
                "Brandschutz": ("ebw1", "ebb2", "ebb3"), "Luftdichtheit": ("ebb2", "ebb3")}
    return {k: v for k, v in sections.items() if f["id"] not in left_out.get(k, ())}


def pros_cons(f):
    fam = family_of(f)
    pros = list(fam["pros"])
    if f["kind"] != "service":
        pros.insert(0, f"{f['U']} sinkt von {de(f['ub'])} auf {de(f['ua'])} {f['unit']}")
    return pros, list(fam["cons"])


def construction_items(f):
    if f["kind"] == "layers":
        return [layer_text(l) for l in f["io_after"]]
    if f["kind"] == "window":
        items = [f"Rahmen: {f['frame']}"]
        items.append(f"Verglasung: {f['panes']}-fach Wärmeschutzglas mit warmer Kante, g = {f['g']}" if f["panes"] else "Türblatt gedämmt, dreifach gedichtet")
        items += [f"{f['U']} = {de(f['ua'], 2)} W/(m²K)", "Montage nach RAL: innen luftdicht, außen schlagregendicht", "Fensterbank innen und außen"]
        return items
    return [item for item, _, _ in f["costs"]]


def cost_rows(f):
    """Rows 1 to 8 of the cost table: item, from, typical, to (Euro per unit)."""
    rows = []
    lo = hi = 0
    for item, a, b in f["costs"]:
        rows.append([item, money(a), money(half_up((a + b) / 2)), money(b)])
        lo, hi = lo + a, hi + b
    rows.append(["Summe", money(lo), money(half_up((lo + hi) / 2)), money(hi)])
    return rows


def cost_unit(f):
    return {"window": "m² " + f.get("area", "Fensterfläche"), "service": "m² Wohnfläche"}.get(f["kind"], "m²")


def thermal_rows(f):
    if f["kind"] == "layers":
        ins = f["ins"]
        lam = de(ins["lambda"], 3) if ins["lambda"] else "–"
        return [["Dämmstoff", ins["name"]], ["Dicke und Wärmeleitfähigkeit", f"{ins['d']} mm, {lam} W/(m·K)"],
                ["Anforderung GEG / BEG", f"{f['U']} höchstens {f['geg']} / {f['beg']} W/(m²K)"]]
    if f["kind"] == "window":
        return [["Rahmen", f["frame"]], ["Verglasung", f"{f['panes']}-fach, g = {f['g']}" if f["panes"] else "Türblatt gedämmt"],
                ["Anforderung GEG / BEG", f"{f['U']} höchstens {f['geg']} / {f['beg']} W/(m²K)"]]
    return [["Bestand", f["old"]], ["Neu", f["new"]], ["Leitungsdämmung", "nach GEG Anlage 8, Dämmdicke etwa gleich Rohrdurchmesser"]]


def state_texts(f):
    if f["kind"] == "layers":
        old = f"{f['part']} im Bestand, {f['U']} = {de(f['ub'])} W/(m²K)"
        new = f"{f['part']} saniert: {layer_text(f['ins'])}, {f['U']} = {de(f['ua'])} W/(m²K)"
    elif f["kind"] == "window":
        old = f"Bestand: {f['old']}, {f['U']} = {de(f['ub'], 1)} W/(m²K)"
        new = f"Sanierung: {f['frame']}, {f['U']} = {de(f['ua'], 2)} W/(m²K)"
    else:
        old = f"Bestand: {f['old']}"
        new = f"Sanierung: {f['new']}"
    return old, new


def economic_rows(f):
    fam = family_of(f)
    if f["kind"] == "service":
        saving, funding = SERVICE_SAVING[f["scheme"]], FUNDING[f["scheme"]]
    else:
        saving = f"rund {f['kwh']} kWh Heizwärme je m² und Jahr, bei 12 ct/kWh etwa {f['eur']} Euro je m² und Jahr."
        funding = "BEG Einzelmaßnahme: 15 % Zuschuss, mit iSFP-Bonus 20 %; alternativ Steuerermäßigung nach § 35c EStG."
    share = f["costs"][0][1] if "2)" in f["costs"][0][0] else round(f["costs"][0][1] / 2)
    return [["Nutzungsdauer:", fam["life"]],
            ["Ohnehin-Kosten:", f"Abgezogen werden dürfen die Kosten, die bei einer Instandsetzung ohnehin anfallen (hier etwa {share} Euro je m²)."],
            ["Einsparung:", saving],
            ["Förderung:", funding],
            ["Hinweis:", "Die Wirtschaftlichkeit hängt von Energiepreis, Nutzungsdauer und Ohnehin-Kosten ab; sie wird im Sanierungsfahrplan für das ganze Haus berechnet."]]


def footnote_rows(f):
    scaffold = any("2)" in item for item, _, _ in f["costs"])
    first = ("Gerüst anteilig für diese Maßnahme; bei gleichzeitiger Putz-, Dach- oder Fensterarbeit teilen sich die Gewerke das Gerüst."
             if scaffold else "Preise brutto einschließlich 19 % Mehrwertsteuer, Preisstand 2026.")
    return [["2)", first],
            ["3)", "Kostenspannen für Ein- und Zweifamilienhäuser ohne Förderung; kleine Flächen liegen am oberen Rand."],
            ["4)", "Regionale Zuschläge und Kennwerte für Mehrfamilienhäuser siehe Anhang."]]


def ap_rows(f):
    return [[label, fill(text, f)] for label, text in zip(("a)", "b)", "c)"), family_of(f)["ap"])]

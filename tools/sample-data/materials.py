"""Building materials of the sample catalogue.

Each entry: display name, thermal conductivity in W/(m·K) (None where the
layer does not count for the U-value: ventilated cladding, air gaps behind
it, loose gravel on an inverted roof) and the hatch the drawing tool uses.
Values are design values as a consultant would take them from DIN 4108-4
or the manufacturer's declaration (WLS = Wärmeleitstufe).
"""

# key: (name, lambda, hatch)
MATERIALS = {
    # finishes and boards
    "innenputz": ("Innenputz, Kalkgips", 0.70, "plaster"),
    "kalkputz": ("Kalkputz", 0.87, "plaster"),
    "aussenputz": ("Außenputz, Kalkzement", 1.00, "plaster"),
    "oberputz": ("Armierung und mineralischer Oberputz", 0.70, "plaster"),
    "lehmputz": ("Lehmputz", 0.73, "plaster"),
    "daemmputz": ("Wärmedämmputz, Wärmeleitfähigkeit 0,070", 0.070, "insulation_plaster"),
    "gipskarton": ("Gipskartonplatte", 0.25, "board"),
    "gipsfaser": ("Gipsfaserplatte", 0.32, "board"),
    "osb": ("OSB-Platte", 0.13, "board"),
    "holzschalung": ("Holzschalung", 0.13, "wood"),
    "holzfassade": ("Holzfassade Lärche, hinterlüftet", None, "wood"),
    "faserzement": ("Faserzement-Fassadentafeln, hinterlüftet", None, "board"),
    "luftschicht_hl": ("Hinterlüftung, Lattung 30 mm", None, "air"),
    "luftschicht": ("ruhende Luftschicht", 0.18, "air"),
    "luftschicht_bel": ("belüfteter Luftraum", None, "air"),
    "verblender": ("Verblendmauerwerk, Klinker", None, "brick"),
    "verblender_r": ("Verblendmauerwerk, Klinker", 0.96, "brick"),
    # masonry and concrete
    "vollziegel": ("Vollziegelmauerwerk", 0.68, "brick"),
    "hlz": ("Hochlochziegel, alt", 0.45, "brick"),
    "kalksandstein": ("Kalksandstein", 0.99, "brick"),
    "bims": ("Bimsbetonstein", 0.36, "brick"),
    "bruchstein": ("Bruchsteinmauerwerk", 2.30, "stone"),
    "stahlbeton": ("Stahlbeton", 2.30, "concrete"),
    "kappendecke": ("Ziegel-Kappengewölbe mit Stahlträgern", 0.81, "brick"),
    "gefaellebeton": ("Gefällebeton", 1.35, "concrete"),
    "estrich": ("Zementestrich", 1.40, "screed"),
    "trockenestrich": ("Trockenestrich, Gipsfaser", 0.32, "board"),
    "fliesen": ("Fliesenbelag im Mörtelbett", 1.30, "tile"),
    "dielen": ("Holzdielen", 0.13, "wood"),
    "parkett": ("Parkett", 0.13, "wood"),
    "schuettung": ("Schlackenschüttung", 0.19, "gravel"),
    "lehmschlag": ("Lehmwickel und Einschub", 0.60, "gravel"),
    "kies": ("Kiesschüttung 16/32", None, "gravel"),
    "magerbeton": ("Unterbeton, unbewehrt", 1.35, "concrete"),
    "schotter": ("kapillarbrechende Schotterschicht", None, "gravel"),
    "ziegeldeckung": ("Dachziegel auf Lattung", None, "tile"),
    "daemmlehm": ("Stampflehm-Gefache", 0.90, "gravel"),
    "fachwerk": ("Eichenfachwerk mit Ziegelausfachung", 0.60, "wood"),
    # insulation
    "mw035": ("Mineralwolle, WLS 035", 0.035, "insulation_mw"),
    "mw032": ("Mineralwolle, WLS 032", 0.032, "insulation_mw"),
    "mw040_alt": ("Mineralwolle, alt, teils durchfeuchtet", 0.045, "insulation_mw"),
    "eps032": ("EPS-Dämmplatte, WLS 032", 0.032, "insulation_eps"),
    "eps035": ("EPS-Dämmplatte, WLS 035", 0.035, "insulation_eps"),
    "xps035": ("XPS-Dämmplatte, WLS 035", 0.035, "insulation_eps"),
    "pur024": ("PIR-Dämmplatte, WLS 024", 0.024, "insulation_pur"),
    "wf040": ("Holzfaserdämmplatte, WLS 040", 0.040, "insulation_wf"),
    "wf045": ("Holzfaserplatte, druckfest, WLS 045", 0.045, "insulation_wf"),
    "cs045": ("Calciumsilikatplatte, kapillaraktiv", 0.060, "insulation_cs"),
    "mineraldaemm": ("Mineraldämmplatte, WLS 045", 0.045, "insulation_cs"),
    "einblas_mw": ("Einblasdämmung Mineralwolle, WLS 035", 0.035, "insulation_mw"),
    "einblas_zell": ("Zellulose-Einblasdämmung, WLS 040", 0.040, "insulation_wf"),
    "kern_eps": ("EPS-Granulat, eingeblasen, WLS 033", 0.033, "insulation_eps"),
    "kern_mw": ("Mineralwolle-Granulat, eingeblasen, WLS 035", 0.035, "insulation_mw"),
    "perlite": ("Perlite-Schüttung, WLS 045", 0.045, "gravel"),
    "glasschaum": ("Schaumglasschotter", 0.080, "gravel"),
    "vip": ("Vakuum-Isolationspaneel, WLS 007 (Bemessung)", 0.007, "insulation_vip"),
    "flexdaemm": ("biegsame Dämmmatte, Aerogel-Vlies, WLS 017", 0.017, "insulation_mw"),
    "trittschall": ("Trittschalldämmung, Mineralwolle", 0.035, "insulation_mw"),
    # wood structures (inhomogeneous layers carry their insulation share elsewhere)
    "sparren_leer": ("Sparren 14/16 cm, Zwischenraum ungedämmt", 0.50, "wood"),
    "holzbalken": ("Holzbalkenlage mit Zwischenraum", 0.50, "wood"),
    "holzstaender": ("Holzständer mit Gefachdämmung alt", 0.055, "wood"),
    # membranes
    "dampfbremse": ("feuchtevariable Dampfbremse (sd-Wert 0,25 bis 10 m)", None, "membrane"),
    "dampfsperre": ("Dampfsperre, Bitumen mit Alu-Einlage (sd-Wert mindestens 1500 m)", None, "membrane"),
    "unterdeckbahn": ("diffusionsoffene Unterdeckbahn (sd-Wert höchstens 0,1 m)", None, "membrane"),
    "abdichtung_alt": ("Bitumenabdichtung, alt", None, "membrane"),
    "abdichtung": ("Bitumenabdichtung, zweilagig", None, "membrane"),
    "abdichtung_fpo": ("Kunststoffabdichtung FPO, 2 mm", None, "membrane"),
    "bodenabdichtung": ("Bodenabdichtung, Bitumenschweißbahn", None, "membrane"),
    "trennlage": ("Trennvlies, wasserableitend", None, "membrane"),
    "perimeterabdichtung": ("kunststoffmodifizierte Bitumendickbeschichtung", None, "membrane"),
    "noppenbahn": ("Noppenbahn mit Filtervlies", None, "membrane"),
}


def material(key, thickness_mm, *, wood_share=None, note=None):
    """One layer of a construction: material key, thickness and, for a layer
    with timber members (rafters, studs, joists), the share of timber."""
    name, lam, hatch = MATERIALS[key]
    layer = {"key": key, "name": name, "d": thickness_mm, "lambda": lam, "hatch": hatch}
    if wood_share:
        layer["wood_share"] = wood_share
    if note:
        layer["name"] = f"{name}, {note}"
    return layer

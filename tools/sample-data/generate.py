#!/usr/bin/env python3
"""Writes the sample data directory (text files of all 88 measures,
dataset.ini, selectedindex.txt, the version file) and layers.json, the
drawing facts for the picture tool, then reads every file back with the
program's readers and checks that they give what was meant.

    python3 tools/sample-data/generate.py [--check]

--check writes into a temporary folder and fails when the committed
sample differs from a fresh run (so the committed output stays generated).
"""

import filecmp
import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content as c  # noqa: E402
import readers as rd  # noqa: E402
from measures import MEASURES  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
VERSION = "4.2.1"

# caption -> file name, in the order of dataset.ini
TEXT_BLOCKS = {
    "Kurzbeschreibung": "TxtKurz.txt", "SoGehtEs": "TxtSoGehtEs.txt", "ZuBeachten": "TxtZuBeachten.txt",
    "Einleitung": "TxtEinleitung.txt", "Konstruktion": "TxtKonstruktion.txt", "Wärmeschutz": "TxtWaermeschutz.txt",
    "Wärmebrücken": "TxtWaermebruecken.txt", "Feuchteschutz": "TxtFeuchteschutz.txt", "Luftdichtheit": "TxtLuftdichtheit.txt",
    "Brandschutz": "TxtBrandschutz.txt", "Schallschutz": "TxtSchallschutz.txt",
    "Konstruktive Aspekte": "TxtKonstruktiveAspekte.txt", "Bauphysikalische Aspekte": "TxtBauphysik.txt",
}
SOURCE = ("TextQuelle", "TxtQuelle.txt")
STATE = ("Abbildungen für Ausgangssituation + Sanierungsmaßnahme", "AbbAsSm.txt")
PICTURES = {
    "VorschauISFP1": "VsIsfpAs.jpg", "VorschauISFP2": "VsIsfpSm.jpg",
    "VorschauBBSR1": "VsBbsrAs.jpg", "VorschauBBSR2": "VsBbsrSm.jpg",
    "ReportISFP1": "RpIsfpAs.jpg", "ReportISFP2": "RpIsfpSm.jpg",
    "ReportBBSR1": "RpBbsrAs.jpg", "ReportBBSR2": "RpBbsrSm.jpg",
}
LISTS = {"Aufbau": "ElAsSm.txt", "Vor- und Nachteile": "TblKon.txt", "Baukosten": "TblBk.txt"}


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    with open(path, "wb") as out:
        out.write(data)


def dataset_ini():
    lines = ["; Textbausteine und Abbildungen der Maßnahmenbeschreibungen",
             "; Aufbau: Bezeichnung=Dateiname, dahinter nach einem Komma ein Kommentar",
             "", "[iSFP]"]
    for cap in ("Kurzbeschreibung", "SoGehtEs", "ZuBeachten"):
        lines.append(f"{cap}={TEXT_BLOCKS[cap]}" + (",Seite 1 im iSFP" if cap == "Kurzbeschreibung" else ""))
    lines += ["", "[BBSR]", "; Abschnitte in der Reihenfolge der Auswahlliste"]
    lines += [f"{cap}={name}" for cap, name in TEXT_BLOCKS.items() if name not in
              (TEXT_BLOCKS["Kurzbeschreibung"], TEXT_BLOCKS["SoGehtEs"], TEXT_BLOCKS["ZuBeachten"])]
    lines += ["", "[Quelle und Bildunterschriften]", f"{SOURCE[0]}={SOURCE[1]}", f"{STATE[0]}={STATE[1]}",
              "", "[Abbildungen]"]
    lines += [f"{cap}={name}" for cap, name in PICTURES.items()]
    lines += ["", "[Listen und Tabellen]", "; werden beim Bearbeiten in den Benutzerordner kopiert"]
    lines += [f"{cap}={name},Baukosten je Einheit" if name == "TblBk.txt" else f"{cap}={name}" for cap, name in LISTS.items()]
    return lines


def text_block_lines(caption, lines):
    """A BBSR section as the program writes it; "Einleitung" as bare lines."""
    if caption == "Einleitung":
        return lines
    return ["<p>", f"<b>{caption}</b>", "<br>"] + lines + ["</p>"]


def table_lines(rows, header=None, cls="tabelle"):
    out = [f'<table class="{cls}">']
    if header:
        out += ["<tr>"] + [f"<th>{h}</th>" for h in header] + ["</tr>"]
    for row in rows:
        out += ["<tr>"] + [f"<td>{cell}</td>" for cell in row] + ["</tr>"]
    return out + ["</table>"]


def cost_table_lines(f):
    """As the program's cost writer: nine rows of five cells, header as <th."""
    header = ["Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"]
    rows = [r + [c.cost_unit(f)] for r in c.cost_rows(f)]
    rows += [["", "", "", "", ""]] * (8 - len(rows))
    out = ["<br>", '<table class="tabelle_baukosten">']
    for i, row in enumerate([header] + rows):
        out.append("<tr>")
        for j, cell in enumerate(row):
            tag = "th" if i == 0 else "td"
            out.append(f"<{tag}" + (' id ="tabelle_baukosten_breit">' if j == 0 else ">") + cell + f"</{tag}>")
        out.append("</tr>")
    return out + ["</table>", "<br>"]


def improvement(f):
    if f["kind"] == "service":
        return "Verteilleitungen von dieser Maßnahme nicht betroffen" if f["ub"] == f["ua"] else \
            f"Wärmeverlust der Verteilleitungen rund {f['saving_pct']} % geringer"
    return f"Wärmeverlust über das Bauteil rund {f['saving_pct']} % geringer"


def thermal_lines(f):
    num = lambda v: c.de(v, 2)
    first = f"Ist {f['U']}= " if len(f["usym"]) == 2 else f"Ist {f['U']} = "
    label = f"{f['part']}, Bestand"
    return [f'<div class="uwerte"><b>{label}</b><br>{first}{num(f["ub"])} {f["unit"]}<br>',
            f"<b>Nach der Sanierung</b><br>Neu {f['U']} = {num(f['ua'])} {f['unit']}<br>",
            f"<b>Verbesserung</b><br>{improvement(f)}</div>"] + \
        table_lines(c.thermal_rows(f), header=["Kennwert", "Wert"], cls="tabelle_waermedaten")


def write_measure(folder, f):
    files = {}
    files[TEXT_BLOCKS["Kurzbeschreibung"]] = [c.kurzbeschreibung(f)]
    files[TEXT_BLOCKS["SoGehtEs"]] = [c.so_geht_es(f)]
    files[TEXT_BLOCKS["ZuBeachten"]] = [c.zu_beachten(f)]
    for caption, lines in c.section_texts(f).items():
        files[TEXT_BLOCKS[caption]] = text_block_lines(caption, lines)
    files[SOURCE[1]] = ["Abbildungen: eigene Zeichnungen Brixtal. Kennwerte nach DIN 4108-4 und Herstellerangaben, "
                        "Anforderungen nach GEG 2024 und BEG EM, Kosten Stand 2026."]
    old, new = c.state_texts(f)
    files[STATE[1]] = [f"<b>alt</b> {old}<br>", f"<b>neu</b> {new}<br>"]
    files["ElAsSm.txt"] = ['<div id="beschriftung">', '  <ul class="legende">'] + \
        [f"    <li>{item}</li>" for item in c.construction_items(f)] + ["  </ul>", "</div>"]
    pros, cons = c.pros_cons(f)
    files["TblKon.txt"] = ['<table cellspacing="0" id="haupttabelle">', "<tr>", '<th id="rahmen">Vorteile</th>', "<th>Nachteile</th>",
                           "</tr>", "<tr>", '<td id="rahmen">', '<ul class="positiv">'] + [f"<li>{p}</li>" for p in pros] + \
        ["</ul>", "</td>", "<td>", '<ul class="negativ">'] + [f"<li>{n}</li>" for n in cons] + ["</ul>", "</td>", "</tr>", "</table>"]
    files["TblBk.txt"] = cost_table_lines(f)
    files["ElTd.txt"] = thermal_lines(f)
    files["TxtAp.txt"] = table_lines(c.ap_rows(f), cls="legende_ap")
    files["ElEk1.txt"] = table_lines(c.footnote_rows(f), cls="fussnoten")
    files["ElEk2.txt"] = table_lines(c.economic_rows(f), cls="wirtschaftlichkeit")
    for name, lines in files.items():
        write(os.path.join(folder, name), lines)
    return files


def check_measure(folder, f, files):
    """Reads the folder back with the program's readers."""
    p = lambda name: os.path.join(folder, name)
    for name, lines in files.items():
        for line in lines:
            assert len(line) <= 999, (f["id"], name, len(line))
            assert "[" not in line and "]" not in line, (f["id"], name)
    kb = rd.read_text_block(p(TEXT_BLOCKS["Kurzbeschreibung"]), report=True)
    assert kb.startswith(f["kurz"].replace("UAW", "U<sub>AW</sub>").replace("UD", "U<sub>D</sub>").replace("UG", "U<sub>G</sub>")[:20]), f["id"]
    if f["usym"] in ("AW", "D", "G") and f["kind"] != "service":
        assert f"U<sub>{f['usym']}</sub> = " in kb, (f["id"], kb)
    for caption, lines in c.section_texts(f).items():
        preview = rd.read_text_block(p(TEXT_BLOCKS[caption]), report=False)
        assert preview.split() == " ".join(lines).split(), (f["id"], caption)
    old, new = c.state_texts(f)
    assert rd.state_text(p(STATE[1]), 1) == " " + old, (f["id"], rd.state_text(p(STATE[1]), 1))
    assert rd.state_text(p(STATE[1]), 2) == " " + new, (f["id"], rd.state_text(p(STATE[1]), 2))
    unit = f["unit"]
    assert rd.u_value_text(p("ElTd.txt"), 0) == f"U<sub>{f['usym']}</sub> = {c.de(f['ub'])} {unit}", (f["id"], rd.u_value_text(p("ElTd.txt"), 0))
    assert rd.u_value_text(p("ElTd.txt"), 1) == f"U<sub>{f['usym']}</sub> = {c.de(f['ua'])} {unit}", (f["id"], rd.u_value_text(p("ElTd.txt"), 1))
    grid = rd.read_table_file(p("ElTd.txt"))
    assert [grid[r][:2] for r in (1, 2, 3)] == c.thermal_rows(f), f["id"]
    if f["family"] == "special":
        legend1, legend2 = rd.special_legends(p("ElTd.txt"))
        assert legend1 == f"{f['part']}, Bestand" and legend2.startswith("Ist U<sub>D</sub> = "), (f["id"], legend1, legend2)
    grid = rd.read_table_file(p("TblBk.txt"))
    assert grid[0][:5] == ["Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"]
    rows = c.cost_rows(f)
    assert [grid[r][:4] for r in range(1, len(rows) + 1)] == rows and grid[len(rows) + 1][0] == "", f["id"]
    grid = rd.read_table_file(p("TxtAp.txt"))
    assert all(grid[r][1] for r in range(3)), f["id"]
    grid = rd.read_table_file(p("ElEk1.txt"))
    assert grid[0][1] and "Anhang" in grid[2][1], f["id"]
    grid = rd.read_table_file(p("ElEk2.txt"))
    assert "Abgezogen" in grid[1][1] and "Wirtschaftlichkeit" in grid[4][1] and "Wirtschaftlichkeit" not in "".join(grid[r][1] for r in range(4)), f["id"]
    t = rd.read_text_file(p("TblKon.txt"))
    pros, cons = c.pros_cons(f)
    cut = t.find("</ul>")
    assert rd.list_items(t[:cut]) == pros and rd.list_items(t[cut:]) == cons, f["id"]
    assert rd.list_items(rd.read_text_file(p("ElAsSm.txt"))) == c.construction_items(f), f["id"]


def drawing_facts(f):
    """What the picture tool needs: layers inside to outside, orientation."""
    keep = ("name", "d", "hatch", "lambda")
    facts = {"num": f["num"], "id": f["id"], "title": f["title"], "part": f["part"], "kind": f["kind"],
             "family": f["family"], "symbol": f["U"], "unit": f["unit"], "uBefore": f["ub"], "uAfter": f["ua"],
             "geg": f["geg"], "beg": f["beg"], "detail": f["detail"]}
    if f["kind"] == "layers":
        facts["orientation"] = {"wall": "vertical", "ground_wall": "vertical", "roof": "up", "attic": "up"}.get(f["surface"], "down")
        facts["inside"], facts["outside"] = {
            "wall": ("innen", "außen"), "ground_wall": ("innen", "Erdreich"), "roof": ("innen", "außen"),
            "attic": ("beheizt", "Dachboden"), "cellar": ("Erdgeschoss", "Keller"), "ground_floor": ("innen", "Erdreich"),
            "floor_out": ("innen", "Außenluft")}[f["surface"]]
        facts["before"] = [{k: l[k] for k in keep} for l in f["io_before"]]
        facts["after"] = [{k: l[k] for k in keep} for l in f["io_after"]]
    elif f["kind"] == "window":
        facts.update(frame=f["frame"], panes=f["panes"], door=f["usym"] == "D", old=f["old"])
    else:
        facts.update(scheme=f["scheme"], old=f["old"], new=f["new"])
    return facts


# The custom texts: group title, then (display name, file base name). Their
# .rtf files are converted from custom-texts/*.html by custom-texts/convert.sh.
CUSTOM_TEXTS = [
    ("Förderung und Recht", [("Förderprogramme 2026 (BEG)", "Foerderung_BEG_2026"),
                             ("GEG-Anforderungen bei der Sanierung", "GEG_Anforderungen")]),
    ("Allgemeine Hinweise", [("Allgemeine Hinweise zur Luftdichtheit", "Hinweise_Luftdichtheit"),
                             ("Lüftungskonzept nach DIN 1946-6", "Lueftungskonzept_DIN1946")]),
]


def custom_index():
    lines = []
    for title, entries in CUSTOM_TEXTS:
        lines.append("{" + title + "}")
        lines += [f"  {name}, {base};" for name, base in entries]
    return lines


def generate(root):
    write(os.path.join(root, "sample", "customRTFs", "index.txt"), custom_index())
    data = os.path.join(root, "sample", "data")
    shutil.rmtree(data, ignore_errors=True)
    write(os.path.join(root, "sample", "Programm", "vInf.ini"), [VERSION])
    write(os.path.join(data, "dataset.ini"), dataset_ini())
    write(os.path.join(data, "selectedindex.txt"), [f"{f['num']}={f['id']}" for f in MEASURES])
    drawings = []
    for facts in MEASURES:
        f = c.prepare(facts)
        folder = os.path.join(data, f["id"])
        files = write_measure(folder, f)
        check_measure(folder, f, files)
        drawings.append(drawing_facts(f))
    layers = os.path.join(root, "tools", "sample-data", "layers.json")
    os.makedirs(os.path.dirname(layers), exist_ok=True)
    with open(layers, "w", encoding="utf-8", newline="\n") as out:
        json.dump({"pictures": PICTURES, "measures": drawings}, out, ensure_ascii=False, indent=1)
        out.write("\n")


def same_tree(a, b):
    cmp = filecmp.dircmp(a, b)
    if cmp.left_only or cmp.right_only or cmp.diff_files or cmp.funny_files:
        return False
    return all(same_tree(os.path.join(a, d), os.path.join(b, d)) for d in cmp.common_dirs)


def main():
    if "--check" in sys.argv:
        with tempfile.TemporaryDirectory() as tmp:
            generate(tmp)
            ok = filecmp.cmp(os.path.join(tmp, "sample", "customRTFs", "index.txt"),
                             os.path.join(ROOT, "sample", "customRTFs", "index.txt"), shallow=False) and same_tree(os.path.join(tmp, "sample", "data"), os.path.join(ROOT, "sample", "data")) and filecmp.cmp(
                os.path.join(tmp, "tools", "sample-data", "layers.json"), os.path.join(HERE, "layers.json"), shallow=False)
        print("sample data " + ("matches the generator" if ok else "differs from the generator: run tools/sample-data/generate.py"))
        return 0 if ok else 1
    generate(ROOT)
    print(f"wrote {len(MEASURES)} measures to sample/data")
    return 0


if __name__ == "__main__":
    sys.exit(main())

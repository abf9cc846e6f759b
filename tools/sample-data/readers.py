"""The program's readers of measure files, rebuilt here so that the generator
can prove its output reads back as intended: the same offsets, the same
splitting, the same replacements. Positions count from 1 as in the program;
find() returns 0 when a text is absent.
"""


def find(text, sub):
    return text.find(sub) + 1


def copy(text, pos, count):
    """Characters from 1-based position pos, at most count of them."""
    if count <= 0:
        return ""
    start = max(pos - 1, 0)
    return text[start:start + count]


def trim(text):
    i, j = 0, len(text)
    while i < j and ord(text[i]) <= 32:
        i += 1
    while j > i and ord(text[j - 1]) <= 32:
        j -= 1
    return text[i:j]


def read_lines(path):
    data = open(path, "rb").read()
    assert b"\r\n" in data or b"\n" not in data
    return data.decode("cp1252").split("\r\n")[:-1] if data.endswith(b"\r\n") else data.decode("cp1252").split("\r\n")


def read_text_file(path):
    text = "".join(line + " " for line in read_lines(path))
    return text.replace("  ", " ").replace("[", "(").replace("]", ")")


def read_text_block(path, report):
    result = ""
    for line in read_lines(path):
        marked = False
        if "<p>" in line or "</p>" in line:
            line, marked = "", True
        line = trim(line)
        if "<b>" in line:
            b, e = find(line, "<b>"), find(line, "</b>")
            line = (line[:b - 3] if b > 3 else "") + line[e - 1:]
            line = line.replace("<b>", "").replace("</b>", "\r\n")
            marked = True
        if "<br>" in line:
            line = trim(line).replace("<br>", "\r\n")
            marked = True
        if not marked:
            line = trim(line) + " "
        if not report:
            line += "\r\n"
        result += line
    result = trim(result)
    if report:
        for a, b in (("UAW", "U<sub>AW</sub>"), ("UD", "U<sub>D</sub>"), ("UG", "U<sub>G</sub>"),
                     ("(sd", "(s<sub>d</sub>"), ("[", "("), ("]", ")")):
            result = result.replace(a, b)
    return result


def state_text(path, state):
    t = read_text_file(path)
    p = find(t, "alt" if state == 1 else "neu")
    s = t[p + 7 - 1:]
    return s[:s.find("<")] if "<" in s else ""


def list_items(text):
    items = []
    while "<li>" in text:
        a, b = text.find("<li>"), text.find("</li>")
        items.append(text[a + 4:b])
        text = text[b + 5:]
    return items


def remove_first(text, sub):
    i = text.lower().find(sub.lower())
    return text if i < 0 else text[:i] + text[i + len(sub):]


def u_value_text(path, which):
    t = read_text_file(path)
    e1 = find(t, "</b>")
    t = remove_first(t, "<b>").replace("<br>", "")
    b2 = find(t, "<b>")
    value1 = copy(t, e1 + 8, b2 - e1 - 8)
    sub1 = trim(copy(t, e1 + 6, 2))
    text1 = "U<sub>" + sub1 + "</sub> " + value1
    t = remove_first(t, "</b>")
    t = remove_first(t, "<b>")
    e2, b3 = find(t, "</b>"), find(t, "<b>")
    a = copy(t, e2 + 9, 1)
    if a == "A":
        sub2, start = a + copy(t, e2 + 10, 1), e2 + 12
    else:
        sub2, start = a, e2 + 11
    text2 = "U<sub>" + trim(sub2) + "</sub> " + copy(t, start, b3 - e2 - 12)
    return trim(text1) if which == 0 else trim(text2)


def special_legends(path):
    t = read_text_file(path)
    a, b = t.find("<b>"), t.find("</b>")
    first = trim(t[a + 3:b].replace("UD", "U<sub>D</sub>"))
    rest = t[b:]
    br, div = rest.find("<br>"), rest.find("</div>")
    second = trim(rest[br + 4:div].replace("UD", "U<sub>D</sub>"))
    return first, second


def read_table_file(path):
    grid = [["" for _ in range(5)] for _ in range(25)]
    t = read_text_file(path).replace("<th", "<td").replace("</th>", "</td>")
    r = c = 0
    while "<td" in t:
        t = t[t.find("<td") + 3:]
        g, e = t.find(">"), t.find("</td>")
        cell = t[g + 1:e].replace("\t", " ")
        for _ in range(10):
            cell = cell.replace("  ", " ")
        grid[r][c] = trim(cell)
        t = t[e + 1:]
        nxt_td, nxt_tr = t.find("<td"), t.find("</tr>")
        if nxt_tr < 0 or (nxt_td >= 0 and nxt_td > nxt_tr):
            r, c = r + 1, 0
        else:
            c += 1
    return grid

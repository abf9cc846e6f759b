// Reads a PDF the way pdf.js (the viewer of Firefox and many web pages)
// does and checks what assistive technology relies on: every text item of
// every page lies in marked content that is either an artifact or tagged
// with a marked content number that the page's structure tree reaches, and
// every page has its structure tree. Prints one line per fault; exit code
// 0 when there is none, 1 with faults, 2 when the file cannot be read.
// With --text it prints instead the text as pdf.js gives it to the viewer's
// search, copy and paste: the items of each page in their order, a line
// break where pdf.js ends a line and a form feed after each page.
//
//   node check.mjs [--text] file.pdf   (pdfjs-dist from npm beside this script)
import { readFileSync } from 'node:fs';

const textOnly = process.argv[2] === '--text';
// What pdf.js says about the canvas it lacks would be read as the text.
const log = console.log;
if (textOnly) console.log = () => {};
const { getDocument } = await import('pdfjs-dist/legacy/build/pdf.mjs');
console.log = log;
const file = process.argv[textOnly ? 3 : 2];
let faults = 0;
try {
  const doc = await getDocument({ data: new Uint8Array(readFileSync(file)), disableFontFace: true,
                                  verbosity: 0 }).promise;
  if (textOnly) {
    const out = [];
    for (let number = 1; number <= doc.numPages; ++number) {
      const content = await (await doc.getPage(number)).getTextContent();
      for (const item of content.items) out.push(item.str + (item.hasEOL ? '\n' : ''));
      out.push('\n\f');
    }
    // Into a pipe the text goes out asynchronously: the process ends once
    // all of it is written, not before.
    await new Promise((resolve) => process.stdout.write(out.join(''), resolve));
    process.exit(0);
  }
  for (let number = 1; number <= doc.numPages; ++number) {
    const page = await doc.getPage(number);
    const tree = await page.getStructTree();
    if (!tree || !tree.children || tree.children.length === 0) {
      console.log(`page ${number}: no structure tree`);
      ++faults;
    }
    const reached = new Set();
    const collect = (node) => {
      if (node.type === 'content') reached.add(node.id);
      for (const child of node.children || []) collect(child);
    };
    if (tree) collect(tree);
    const content = await page.getTextContent({ includeMarkedContent: true });
    const open = [];
    for (const item of content.items) {
      if (item.type === 'beginMarkedContentProps' || item.type === 'beginMarkedContent') {
        open.push(item);
      } else if (item.type === 'endMarkedContent') {
        open.pop();
      } else if (item.str !== undefined && item.str.trim() !== '') {
        const artifact = open.some((m) => m.tag === 'Artifact');
        const tagged = open.filter((m) => m.id !== undefined && m.id !== null);
        if (!artifact && tagged.length === 0) {
          console.log(`page ${number}: text outside tagged or artifact content: "${item.str}"`);
          ++faults;
        } else if (!artifact && !reached.has(tagged[tagged.length - 1].id)) {
          console.log(`page ${number}: tagged text the structure tree does not reach: "${item.str}"`);
          ++faults;
        }
      }
    }
  }
  console.log(`${doc.numPages} pages, ${faults} faults`);
} catch (error) {
  console.log(`cannot read ${file}: ${error.message}`);
  process.exit(2);
}
process.exit(faults === 0 ? 0 : 1);

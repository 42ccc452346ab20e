// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a progress page in Chromium at a phone's and a desktop's width, in the
// light and the dark style, and checks what a learner would meet: no sideways
// scrolling, every chart inside the window and every label inside its chart,
// no message on the console (a
// content security policy's refusal among them) and no violation of the
// WCAG 2.1 AA rules that axe-core finds. Keeps a screenshot of each.
//
// node page_check.mjs PAGE.html SHOT_PREFIX
// with NODE_PATH naming the folder of playwright-core and axe-core and
// KELVARON_CHROMIUM the browser. Prints one line per problem; exit status 1 if any.
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const axeSource = require('fs').readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const [page, shots] = process.argv.slice(2);
const problems = [];
const browser = await chromium.launch({
  executablePath: process.env.KELVARON_CHROMIUM,
  // Kept off the network and out of any profile.
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
try {
  for (const width of [390, 1280]) {
    for (const scheme of ['light', 'dark']) {
      const where = `${width} px, ${scheme}`;
      const context = await browser.newContext({ viewport: { width, height: 900 }, colorScheme: scheme });
      const tab = await context.newPage();
      tab.on('console', (message) => problems.push(`${where}: console ${message.type()}: ${message.text()}`));
      tab.on('pageerror', (error) => problems.push(`${where}: page error: ${error.message}`));
      await tab.goto(pathToFileURL(page).href);
      const layout = await tab.evaluate(() => {
        const root = document.documentElement;
        const outside = [...document.querySelectorAll('svg.chart')]
          .filter((svg) => { const r = svg.getBoundingClientRect(); return r.left < 0 || r.right > root.clientWidth; })
          .map((svg) => svg.id);
        // A label that reaches past its chart's edge is cut off there.
        const cut = [];
        for (const svg of document.querySelectorAll('svg.chart')) {
          const box = svg.getBoundingClientRect();
          for (const text of svg.querySelectorAll('text')) {
            const r = text.getBoundingClientRect();
            if (r.left < box.left - 1 || r.right > box.right + 1 || r.top < box.top - 1 || r.bottom > box.bottom + 1)
              cut.push(`${svg.id}: "${text.textContent}"`);
          }
        }
        return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, outside, cut,
                 charts: document.querySelectorAll('svg.chart').length };
      });
      if (layout.scrollWidth > layout.clientWidth)
        problems.push(`${where}: the page scrolls sideways (${layout.scrollWidth} > ${layout.clientWidth})`);
      for (const id of layout.outside) problems.push(`${where}: chart ${id} reaches past the window`);
      for (const label of layout.cut) problems.push(`${where}: a label is cut off by its chart: ${label}`);
      if (layout.charts === 0) problems.push(`${where}: no chart on the page`);
      // axe-core is run through the browser's own tools, which the page's policy does not govern.
      await tab.evaluate(axeSource);
      const results = await tab.evaluate(() => axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      }));
      for (const v of results.violations)
        for (const node of v.nodes) problems.push(`${where}: ${v.id}: ${node.target.join(' ')}: ${node.failureSummary}`);
      await tab.screenshot({ path: `${shots}-${width}-${scheme}.png`, fullPage: true });
      await context.close();
    }
  }
} finally {
  await browser.close();
}
for (const p of problems) console.log(p);
process.exit(problems.length > 0 ? 1 : 0);

// Loads the statistics server's operator page in Chromium and prints, as one line of JSON, what its
// charts hold and how much of each series' colour they drew; saves a screenshot of the page.
//   node StatsPageCheck.cjs URL SCREENSHOT CHROMIUM
"use strict";
const { chromium } = require("playwright-core");

const [url, screenshot, executablePath] = process.argv.slice(2);

async function main() {
  const browser = await chromium.launch({
    executablePath,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    const problems = [];
    page.on("pageerror", (error) => problems.push("page error: " + error.message));
    page.on("console", (message) => {
      if (message.type() === "error")
        problems.push("console: " + message.text());
    });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.state !== "loading", null, { timeout: 20000 });
    const seen = await page.evaluate(() => {
      const hex = (color) => [1, 3, 5].map((at) => parseInt(color.slice(at, at + 2), 16));
      // Pixels near each series' colour on the chart's canvas: a series that was drawn leaves some.
      const ink = (chart) => {
        const canvas = chart.ctx.canvas;
        const pixels = chart.ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        return chart.series.slice(1).map((series) => {
          const [r, g, b] = hex(series._stroke || series.stroke());
          let count = 0;
          for (let i = 0; i < pixels.length; i += 4) {
            if (Math.abs(pixels[i] - r) < 24 && Math.abs(pixels[i + 1] - g) < 24 && Math.abs(pixels[i + 2] - b) < 24)
              ++count;
          }
          return count;
        });
      };
      const read = (chart) => ({
        labels: chart.series.map((series) => series.label),
        data: chart.data.map((column) => Array.from(column)),
        ink: ink(chart),
      });
      const charts = window.statsCharts || {};
      return {
        state: document.body.dataset.state,
        daily: charts.daily ? read(charts.daily) : null,
        lastHour: charts.lastHour ? read(charts.lastHour) : null,
        totals: Array.from(document.querySelectorAll(".total"), (box) => [box.dataset.kind, box.querySelector("b").textContent]),
      };
    });
    await page.screenshot({ path: screenshot, fullPage: true });
    seen.problems = problems;
    process.stdout.write(JSON.stringify(seen) + "\n");
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + "\n");
  process.exit(1);
});

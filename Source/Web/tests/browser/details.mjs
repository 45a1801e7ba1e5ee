// The news and the detail pages in a real browser: Admin logs on to the start page with the
// news, pages on, reads an item (which turns black), opens a document's details from its
// folder's list and the own employee card from the welcome line; a second user reads the news
// and is refused the document. Screenshots: <build>/screenshots/web-news.png,
// web-document-details.png and web-employee.png (each -pg.png with the data on the PostgreSQL
// server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, env, launchBrowser, layOut, logOn, screenshotFile, startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const headlines = (page) => page.locator("main.workspace a[href*='WP=ND']").allInnerTexts();
const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);
const h1 = async (page) => (await page.locator("main.workspace h1").first().innerText()).trim();

// Every image of the workspace has loaded.
async function imagesLoad(page) {
  for (const img of await page.locator("main.workspace img").all())
    check(await img.evaluate((i) => i.complete && i.naturalWidth > 0), `the image loads (${await img.getAttribute("src")})`);
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  const documentNumber = execFileSync(env("WEB_DETAILS_FIXTURE"), [installation.prefix, join(here, "portrait.png")],
    { env: installation.env }).toString().trim();
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const problems = [];
  const page = await watchedPage(context, problems);

  // The start page: the welcome line, then five English items, the welcome item first.
  await page.goto(server.url);
  await logOn(page);
  check(await h1(page) === "Welcome Admin", `the welcome heading (${await h1(page)})`);
  const first = await headlines(page);
  check(first.join("|") === "Welcome to Sorvani|Internal audit week 14|New calibration procedure in force|"
    + "Customer satisfaction survey results|Management review scheduled", `the newest English items (${first})`);
  const colour = (name) => page.locator("main.workspace a", { hasText: name }).evaluate((a) => getComputedStyle(a).color);
  check(await colour("New calibration procedure in force") === "rgb(0, 0, 0)", "a read item is black");
  check(await colour("Internal audit week 14") !== "rgb(0, 0, 0)", "an unread item has the link colour");
  await imagesLoad(page);
  await page.screenshot({ path: screenshotFile("web-news"), fullPage: true });

  // The next page lists the items before the last one shown.
  await follow(page, page.locator("main.workspace a", { hasText: "More News Articles..." }));
  const second = await headlines(page);
  check(second.join("|") === "Fire drill on Friday|ISO 9001 certificate renewed|New supplier evaluation form|"
    + "Training: root cause analysis|Document control reminder", `the next five (${second})`);

  // One item: its page, and back on the start page it is black.
  await page.goto(`${server.url}default.asp?WCI=Online&WCE=0&WP=NL`);
  await follow(page, page.locator("main.workspace a", { hasText: "Internal audit week 14" }));
  check(await h1(page) === "News article", "the item's page");
  check((await page.locator("main.workspace h3").innerText()).trim() === "Internal audit week 14", "its headline");
  check((await page.locator("main.workspace").innerText()).includes("By QM: Quality Manager"), "its publication line");
  check((await page.locator("main.workspace div.description").innerText()).startsWith("The internal audit of the production"),
    "its text, kept as plain text only");
  await page.screenshot({ path: screenshotFile("web-news-item"), fullPage: true });
  await page.goBack();
  await page.reload();
  check(await colour("Internal audit week 14") === "rgb(0, 0, 0)", "the item read is black now");

  // The document from its folder's list: metadata, the folder path, the notes as HTML.
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Purchasing" }));
  await follow(page, page.locator("main.workspace a", { hasText: "PR-07" }));
  check(/WP=DD/.test(page.url()), `the Id opens the details (${page.url()})`);
  check(await h1(page) === "Document Supplier evaluation", `the document's heading (${await h1(page)})`);
  const details = await page.locator("main.workspace").innerText();
  for (const expected of ["Documents\\Procedures\\Purchasing", "AAR: Anna Aarup", "approval of new suppliers",
    "the score limits were raised"])
    check(details.includes(expected), `the details show ${expected}`);
  check((await page.locator("main.workspace div.description li").count()) === 3, "the description's list");
  await page.screenshot({ path: screenshotFile("web-document-details"), fullPage: true });

  // Its comment from the folder's list, with links to both users' cards.
  await page.goBack();
  await follow(page, page.locator("main.workspace a[href*='WP=DC']"));
  await follow(page, page.locator("main.workspace a[href*='WP=CC']"));
  check(await h1(page) === "Comments for document 'Supplier evaluation'", `the comment's heading (${await h1(page)})`);
  const comment = await page.locator("main.workspace").innerText();
  for (const expected of ["Should the form also cover service suppliers?", "Yes, from the next evaluation on."])
    check(comment.includes(expected), `the comment shows ${expected}`);
  await page.screenshot({ path: screenshotFile("web-comment-details"), fullPage: true });
  await follow(page, page.locator("main.workspace a", { hasText: "reader - Rita Reader" }));
  check(await h1(page) === "User Information (Rita Reader)", `the answering user's card (${await h1(page)})`);
  check((await page.locator("main.workspace textarea").count()) === 0, "another user's card is read-only");

  // The action from the right panel's list of the user's actions.
  await follow(page, page.locator("aside.rightpanel a", { hasText: "My actions (1)" }));
  await follow(page, page.locator("main.workspace a", { hasText: "Update the score limits" }));
  check(/WP=MAD.*DOCFAC=/.test(page.url()), `the action opens with its document (${page.url()})`);
  check(await h1(page) === "Action", "the action's heading");
  check((await page.locator("main.workspace").innerText()).includes("Raise the limits"), "the action's description");
  await page.screenshot({ path: screenshotFile("web-action"), fullPage: true });

  // The own card from the welcome line, in edit mode with the portrait.
  await page.goto(`${server.url}default.asp?WCI=Online&WCE=0&WP=NL`);
  await follow(page, page.locator("main.workspace h1 a"));
  check(/WP=UDE/.test(page.url()), `the welcome line opens the own card (${page.url()})`);
  check(await h1(page) === "User Information (Admin)", `the card's heading (${await h1(page)})`);
  check(await page.inputValue("input[name='Address']") === "Havnegade 12, 8000 Aarhus C", "the address to edit");
  check((await page.locator("form[name='EmployeeDetails'] input[name='WebButton']").count()) === 1, "the Save button");
  check(await page.locator("a[href='mailto:admin@example.org']").count() === 1, "the mail link");
  const portrait = page.locator("main.workspace img[src^='picture?user=']");
  check((await portrait.count()) === 1, "the portrait");
  await imagesLoad(page);
  await page.screenshot({ path: screenshotFile("web-employee"), fullPage: true });
  check(problems.length === 0, `no script errors or failed loads (${problems})`);
  await context.close();

  // A reader of the news only: the news, but the document is refused as if it were not there.
  const other = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const readerProblems = [];
  const readerPage = await watchedPage(other, readerProblems);
  await readerPage.goto(server.url);
  await logOn(readerPage, "reader", "secret1");
  check(await h1(readerPage) === "Welcome Rita Reader", "the reader's start page");
  check((await headlines(readerPage)).length === 5, "the reader sees the news");
  await readerPage.goto(`${server.url}default.asp?WCI=Online&WCE=${documentNumber}&WP=DD`);
  check((await readerPage.locator("main.workspace h1").count()) === 0, "no document heading for the reader");
  check((await readerPage.locator("main.workspace p.information").innerText()).trim()
    === "The record does not exist, or you do not have access to it.", "the neutral page");
  check(readerProblems.length === 0, `no script errors or failed loads for the reader (${readerProblems})`);
  await other.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}

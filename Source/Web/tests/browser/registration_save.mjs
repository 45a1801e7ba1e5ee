// A registration through its workflow in a real browser: carol fills an expense claim, attaches
// her receipt and sends it (a scan over the site's limit is refused by the page before anything
// is sent); arne, the approver of the last step, opens it in a browser of his
// own, downloads the receipt, writes his review and approves it, which closes it. The mails go
// to a real SMTP server (aiosmtpd) on loopback. Screenshots: <build>/screenshots/
// web-registration-sent.png and web-registration-closed.png (-pg.png with the data on the
// PostgreSQL server).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, configure, env, freePort, launchBrowser, layOut, logOn, registrationFixture, screenshotFile, startSmtp,
  startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);
const h1 = async (page) => (await page.locator("main.workspace h1").first().innerText()).trim();
const message = async (page) =>
  (await page.locator("main.workspace p.information, main.workspace p.error").allInnerTexts()).join(" | ");

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
let smtp;
let receiptAddress = "";
try {
  const installation = layOut(dir);
  const smtpPort = await freePort();
  smtp = await startSmtp(smtpPort);
  const numbers = registrationFixture(installation, [String(smtpPort)]);
  configure(installation, "WebMaxUploadMB=1\n");
  server = await startTovweb(installation.env);
  browser = await launchBrowser();

  // carol: a new claim from the folder's task, with her receipt, sent.
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const problems = [];
  const page = await watchedPage(context, problems);
  await page.goto(server.url);
  await logOn(page, "carol", "carol-pw");
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Claims" }));
  check(await h1(page) === "Claims - Forms", `the folder's forms (${await h1(page)})`);
  await follow(page, page.locator("aside.rightpanel a", { hasText: "Create registration" }));
  await page.fill("#Title", "Taxi to the customer");
  await page.fill("#Amount", "23.50");
  // A scan over the limit: the page says so and sends nothing; what was typed stays.
  await page.setInputFiles("#Receipt", { name: "scan.pdf", mimeType: "application/pdf", buffer: Buffer.alloc(1536 * 1024, 120) });
  let alerted = "";
  page.once("dialog", async (dialog) => {
    alerted = dialog.message();
    await dialog.dismiss();
  });
  let posted = false;
  page.on("request", (r) => { if (r.method() === "POST") posted = true; });
  const form = page.url();
  await page.click("input[name='JXSend']");
  await page.waitForTimeout(300);
  check(alerted === "The file 'scan.pdf' is larger than 1 MB. Nothing was saved.", `the limit is named (${alerted})`);
  check(!posted && page.url() === form, "nothing was sent");
  check(await page.inputValue("#Title") === "Taxi to the customer", "what was typed stays");
  await page.setInputFiles("#Receipt", { name: "taxi receipt.pdf", mimeType: "application/pdf",
    buffer: Buffer.from("%PDF-1.4\n% a taxi receipt\n") });
  await Promise.all([page.waitForLoadState("load"), page.click("input[name='JXSend']")]);
  check(!page.url().includes("REGSAVE"), `the save went back to the page before the form (${page.url()})`);
  check(!(await message(page)).includes("could not"), `no warning (${await message(page)})`);
  await follow(page, page.locator("aside.rightpanel a", { hasText: "My registrations" }));
  const sentRow = page.locator("main.workspace tr", { hasText: "Taxi to the customer" });
  check((await sentRow.count()) === 1, "the sent claim is listed");
  check((await sentRow.innerText()).includes("2 of 2"), `at step 2 of 2 (${await sentRow.innerText()})`);
  await follow(page, sentRow.locator("a[href*='WP=DA']").first());
  check(await page.inputValue("#Title") === "Taxi to the customer", "the stored title");
  // Her own view shows the stored file's name in the closed field.
  check(/^TOVM\d+F\d+S\d+CReceipt\.pdf$/.test(await page.locator("#Receipt").getAttribute("title")),
    `the receipt is stored (${await page.locator("#Receipt").getAttribute("title")})`);
  await page.screenshot({ path: screenshotFile("web-registration-sent"), fullPage: true });
  check(problems.length === 0, `no script errors or failed loads (${problems})`);
  await context.close();
  check(smtp.mails.text.includes("X-RcptTo: arne@example.org") || smtp.mails.text.includes("arne@example.org"),
    "arne is mailed");

  // arne: the claim that awaits him, its receipt, his review and the approval that closes it.
  const other = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const approverProblems = [];
  const approver = await watchedPage(other, approverProblems);
  await approver.goto(server.url);
  await logOn(approver, "arne", "arne-pw");
  await approver.goto(`${server.url}default.asp?WCI=Online&WCE=${numbers.claimsFolder}&WP=AWREGL&REGVW=4`);
  check(await h1(approver) === "Claims - Registrations that await my approval", `his list (${await h1(approver)})`);
  await follow(approver, approver.locator("main.workspace tr", { hasText: "Taxi to the customer" }).locator("a[href*='WP=DA']").first());
  check(await approver.locator("#Title").isDisabled(), "carol's fields are closed");
  // The receipt of step 1 is a link under the name it was uploaded with; it downloads.
  const receipt = approver.locator("main.workspace a[href*='Attachments']");
  check((await receipt.count()) === 1 && (await receipt.innerText()).trim() === "taxi receipt.pdf",
    `the receipt's link (${await receipt.count()})`);
  const href = new URL(await receipt.getAttribute("href"), approver.url()).toString();
  receiptAddress = href;
  const download = await other.request.get(href);
  check(download.status() === 200, `the approver may download the receipt (${download.status()} ${href})`);
  check((await download.text()).includes("a taxi receipt"), "the receipt's bytes");
  check((download.headers()["content-disposition"] || "").startsWith("attachment"), "as a download");
  await approver.fill("#Review", "Receipt matches the trip.");
  await Promise.all([approver.waitForLoadState("load"), approver.click("input[name='JXApprove']")]);
  const said = await message(approver);
  check(said.includes("You have now approved a registration based on the form 'Claims form'")
    && said.includes("closed"), `the closing message (${said})`);
  await approver.screenshot({ path: screenshotFile("web-registration-closed"), fullPage: true });
  await approver.goto(`${server.url}default.asp?WCI=Online&WCE=${numbers.claimsFolder}&WP=AWREGL&REGVW=4`);
  check((await approver.locator("main.workspace tr", { hasText: "Taxi to the customer" }).count()) === 0,
    "nothing awaits him any more");
  check(approverProblems.length === 0, `no script errors or failed loads for the approver (${approverProblems})`);
  await other.close();

  // A stranger's browser without a session gets no receipt.
  const anonymous = await browser.newContext();
  check((await anonymous.request.get(receiptAddress)).status() === 404, "no receipt without a session");
  await anonymous.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  if (smtp) smtp.child.kill();
  rmSync(dir, { recursive: true, force: true });
}

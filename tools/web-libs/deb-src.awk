# Prints deb-src entries for apt's deb entries of the given suites, keeping their mirrors, options
# and keys. Reads deb822 files (*.sources) or one-line files (*.list), one kind per run, and
# prints the same kind.   awk -v suites="bookworm bookworm-updates" -f deb-src.awk FILES...
BEGIN { n = split(suites, s, " "); for (i = 1; i <= n; i++) want[s[i]] = 1 }

function wanted_suites(list,   parts, m, i, kept) {
    m = split(list, parts, /[ \t]+/)
    kept = ""
    for (i = 1; i <= m; i++) if (parts[i] in want) kept = kept (kept == "" ? "" : " ") parts[i]
    return kept
}

function flush_stanza(   kept, k) {
    if (types ~ /(^|[ \t])deb([ \t]|$)/ && (kept = wanted_suites(suite_list)) != "") {
        print "Types: deb-src"
        for (k = 1; k <= nlines; k++) print (lines[k] ~ /^Suites:/ ? "Suites: " kept : lines[k])
        print ""
    }
    nlines = 0; types = ""; suite_list = ""
}

FNR == 1 && NR > 1 && FILENAME ~ /\.sources$/ { flush_stanza() }
/^[ \t]*#/ { next }

# One-line entries: deb [options] URI SUITE COMPONENT...
FILENAME !~ /\.sources$/ {
    if ($1 == "deb") {
        rest = $0; sub(/^deb[ \t]+/, "", rest)
        line = rest
        if (line ~ /^\[/) { line = substr(line, index(line, "]") + 1); sub(/^[ \t]+/, "", line) }
        split(line, f, /[ \t]+/)
        if (f[2] in want) print "deb-src " rest
    }
    next
}

# deb822 stanzas, separated by blank lines.
/^[ \t]*$/ { flush_stanza(); next }
/^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
/^Suites:/ { suite_list = $0; sub(/^Suites:[ \t]*/, "", suite_list) }
{ lines[++nlines] = $0 }
END { flush_stanza() }

#!/usr/bin/env python3
"""Holds each target's file-local names apart.

The ci preset compiles the files of a target in batches (CMAKE_UNITY_BUILD):
one compiler run reads several .cpp files one after the other, so a name that
two files of one target each define for themselves at namespace scope is
defined twice in the batch that holds both. Whether that happens depends on
where the batch boundaries fall, which moves whenever a file is added or
removed. This check finds such names in every target at once, wherever the
batches fall, and names both files.

A name counts when a .cpp file defines it at namespace scope (the global one,
a named namespace or an unnamed one) and it is one of:
  - anything defined in an unnamed namespace (a type, an alias, a function, a
    variable, an enumerator of an unscoped enumeration);
  - a function or variable declared static;
  - a const or constexpr variable that is neither extern nor inline (its
    linkage is internal as if it were static);
  - a type, alias or enumerator defined in the .cpp file itself (two files
    defining one type name in one namespace break the one-definition rule
    even where they build);
  - a GoogleTest test (TEST, TEST_F, ...), whose macro defines a class named
    after its suite and test.
Names in a function's body, a class's body, an initializer or a lambda are in
nested scopes and never count. Two names clash when they are the same name in
the same named namespace (unnamed namespaces and file statics share the scope
around them). Operators are overloaded by type and are left out; two aliases
that name the same thing are allowed by the language and are left out too.

usage: check-file-local-names.py MANIFEST
       check-file-local-names.py --files TARGET FILE...
MANIFEST has one line per source file: the target's name, a tab and the
file's absolute path (the build writes it; see the top CMakeLists.txt). A file
that includes a .cpp file (a wrapper) is read with that file in its place.
Prints each clash and exits 1; exits 0 when no name is defined twice in a target.
"""
import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx')
CLASS_KEYS = {'struct', 'class', 'union', 'enum'}
GTEST_MACROS = {'TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST', 'TYPED_TEST_P', 'FRIEND_TEST'}
# Words that may stand before a declaration's type without being its name.
SPECIFIERS = {'static', 'inline', 'constexpr', 'consteval', 'constinit', 'const', 'volatile',
              'extern', 'thread_local', 'typedef', 'mutable', 'virtual', 'explicit', 'register'}
# Words that may follow a function's parameter list before its body.
AFTER_PARAMS = {'const', 'volatile', 'noexcept', 'override', 'final', 'throw', '&', '&&', 'try', 'requires'}

INCLUDE_CPP = re.compile(r'^\s*#\s*include\s*"([^"]+\.(?:cpp|cc|cxx))"')
IDENT = re.compile(r'[A-Za-z_]\w*')
PUNCT3 = ('<=>', '...', '->*', '<<=', '>>=')
PUNCT2 = ('::', '->', '==', '!=', '<=', '>=', '&&', '||', '++', '--', '+=', '-=', '*=', '/=', '%=',
          '&=', '|=', '^=', '<<', '.*', '##')
# '>>' is left as two tokens so that closing two template lists reads right.


class Token:
    __slots__ = ('text', 'line')

    def __init__(self, text, line):
        self.text = text
        self.line = line

    def __repr__(self):
        return f'{self.text}@{self.line}'


def tokenize(text):
    """The tokens of a C++ source, without comments, preprocessor lines or
    the contents of literals (a string is one token "", a character '')."""
    tokens = []
    i = 0
    n = len(text)
    line = 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in ' \t\r\f\v':
            i += 1
            continue
        if c == '\\' and i + 1 < n and text[i + 1] == '\n':
            i += 2
            line += 1
            continue
        if c == '#' and at_line_start:
            # A preprocessor line, with its continuations and comments.
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    i += 2
                    line += 1
                    continue
                if text.startswith('/*', i):
                    end = text.find('*/', i + 2)
                    end = n if end < 0 else end + 2
                    line += text.count('\n', i, end)
                    i = end
                    continue
                if text.startswith('//', i):
                    while i < n and text[i] != '\n':
                        i += 1
                    break
                i += 1
            continue
        at_line_start = False
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', text[i:i + 40])
        if m:
            close = ')' + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
            line += text.count('\n', i, end)
            tokens.append(Token('""', line))
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?(["\'])', text[i:i + 3])
        if m and (c in '"\'' or not IDENT.match(text[i - 1:i] if i > 0 else '')):
            quote = m.group(1)
            j = i + m.end()
            while j < n and text[j] != quote and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            tokens.append(Token(quote * 2, line))
            i = j + 1
            continue
        if c.isdigit() or (c == '.' and i + 1 < n and text[i + 1].isdigit()):
            j = i + 1
            while j < n:
                d = text[j]
                if d.isalnum() or d in '_.':
                    j += 1
                elif d == "'" and j + 1 < n and text[j + 1].isalnum():
                    j += 1  # a digit separator
                elif d in '+-' and text[j - 1] in 'eEpP' and not text[i:j].lower().startswith('0x'):
                    j += 1
                elif d in '+-' and text[j - 1] in 'pP':
                    j += 1
                else:
                    break
            tokens.append(Token(text[i:j], line))
            i = j
            continue
        m = IDENT.match(text, i)
        if m:
            tokens.append(Token(m.group(0), line))
            i = m.end()
            continue
        for p in PUNCT3 + PUNCT2:
            if text.startswith(p, i):
                tokens.append(Token(p, line))
                i += len(p)
                break
        else:
            tokens.append(Token(c, line))
            i += 1
    return tokens


def skip_balanced(tokens, i):
    """Index past the bracket group that opens at tokens[i]."""
    opening = tokens[i].text
    closing = {'{': '}', '(': ')', '[': ']'}[opening]
    depth = 0
    n = len(tokens)
    while i < n:
        t = tokens[i].text
        if t == opening:
            depth += 1
        elif t == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def strip_decorations(head):
    """The head without attributes ([[...]], alignas(...), __attribute__((...)),
    __declspec(...)) and without leading template parameter lists."""
    out = []
    i = 0
    n = len(head)
    while i < n:
        t = head[i].text
        if t == '[' and i + 1 < n and head[i + 1].text == '[':
            i = skip_balanced(head, i)
            continue
        if t in ('alignas', '__attribute__', '__declspec', 'noexcept', 'throw', 'decltype') and \
                i + 1 < n and head[i + 1].text == '(':
            if t in ('noexcept', 'throw'):
                out.append(head[i])  # keep the word: it follows a parameter list
            i = skip_balanced(head, i + 1)
            continue
        out.append(head[i])
        i += 1
    # template <...> at the start (possibly more than one).
    while len(out) >= 2 and out[0].text == 'template' and out[1].text == '<':
        depth = 0
        j = 1
        paren = 0
        while j < len(out):
            t = out[j].text
            if t in '([{':
                paren += 1
            elif t in ')]}':
                paren -= 1
            elif paren == 0 and t == '<':
                depth += 1
            elif paren == 0 and t == '>':
                depth -= 1
                if depth == 0:
                    break
            j += 1
        out = out[j + 1:]
    return out


def top_level(head):
    """[(index, token)] of the tokens of head outside any (), [] or {} (the
    braces that remain are the stand-ins of skipped initializers)."""
    result = []
    depth = 0
    for k, t in enumerate(head):
        if t.text in '([{' and len(t.text) == 1:
            if depth == 0:
                result.append((k, t))
            depth += 1
        elif t.text in ')]}' and len(t.text) == 1:
            depth -= 1
            if depth == 0:
                result.append((k, t))
        elif depth == 0:
            result.append((k, t))
    return result


def has_initializer(head):
    """Whether head holds a top-level '=' (not the name of operator=)."""
    tops = top_level(head)
    return any(t.text == '=' and not (pos > 0 and tops[pos - 1][1].text == 'operator')
               for pos, (_, t) in enumerate(tops))


def param_group(head):
    """(open, close) indexes of the parameter list of a function declarator
    in head, or None: the first top-level parenthesis group that follows a
    name (or operator), before any top-level '='."""
    tops = top_level(head)
    for pos, (k, t) in enumerate(tops):
        if t.text == '=' and not (pos > 0 and tops[pos - 1][1].text == 'operator'):
            return None
        if t.text == '(' and pos > 0:
            prev = tops[pos - 1][1].text
            if IDENT.fullmatch(prev) and prev not in SPECIFIERS or prev == '>' or \
                    (pos > 1 and tops[pos - 2][1].text == 'operator'):
                close = k
                depth = 0
                for m in range(k, len(head)):
                    if head[m].text == '(':
                        depth += 1
                    elif head[m].text == ')':
                        depth -= 1
                        if depth == 0:
                            close = m
                            break
                return (k, close)
    return None


def before_bracketed(head, k, opening, closing):
    """The index just before the bracketed run that ends at head[k] (a
    closing bracket), nested runs of the same brackets included."""
    depth = 0
    while k >= 0:
        if head[k].text == closing:
            depth += 1
        elif head[k].text == opening:
            depth -= 1
            if depth == 0:
                break
        k -= 1
    return k - 1


def declarator_name(head, end):
    """The name that stands just before head[end] (the start of a parameter
    list or an initializer), with whether it is qualified (A::b)."""
    k = end - 1
    if k >= 0 and head[k].text == '>':
        # A template's name followed by its arguments.
        k = before_bracketed(head, k, '<', '>')
    while k >= 0 and head[k].text == ']':
        k = before_bracketed(head, k, '[', ']')
    if k < 0:
        return None, False, None
    if k >= 1 and head[k - 1].text == 'operator':
        return 'operator' + head[k].text, k >= 2 and head[k - 2].text == '::', head[k]
    if k >= 2 and head[k - 2].text == 'operator':
        return 'operator' + head[k - 1].text + head[k].text, k >= 3 and head[k - 3].text == '::', head[k]
    if not IDENT.fullmatch(head[k].text):
        return None, False, None
    qualified = k >= 1 and head[k - 1].text == '::'
    if k >= 1 and head[k - 1].text == '~':
        qualified = True  # a destructor
    return head[k].text, qualified, head[k]


class Definition:
    __slots__ = ('scope', 'name', 'kind', 'path', 'line', 'alias')

    def __init__(self, scope, name, kind, path, line, alias=None):
        self.scope = scope
        self.name = name
        self.kind = kind
        self.path = path
        self.line = line
        self.alias = alias


class FileScanner:
    """Walks one file's tokens and collects the definitions that count."""

    def __init__(self, path, tokens):
        self.path = path
        self.tokens = tokens
        self.found = []
        # The enclosing namespaces: (name or None for an unnamed one).
        self.namespaces = []

    def scope(self):
        return '::'.join(n for n in self.namespaces if n)

    def in_unnamed(self):
        return any(n is None for n in self.namespaces)

    def add(self, name, kind, token, alias=None):
        self.found.append(Definition(self.scope(), name, kind, self.path, token.line, alias))

    def scan(self):
        self.walk(0, len(self.tokens))
        return self.found

    def walk(self, i, end):
        """Reads declarations at namespace scope from tokens[i:end]."""
        toks = self.tokens
        head = []
        body_of = None  # the class head whose body was skipped in this statement
        while i < end:
            t = toks[i]
            if t.text == ';':
                self.declaration(head, body_of)
                head, body_of = [], None
                i += 1
                continue
            if t.text == '}':
                # The end of the enclosing namespace (or a stray brace).
                return i + 1
            if t.text != '{':
                head.append(t)
                i += 1
                continue
            # An opening brace: what it opens decides how it is read.
            texts = [h.text for h in head]
            if texts.count('(') + texts.count('[') > texts.count(')') + texts.count(']'):
                # Inside a parenthesis (a default argument, a lambda in an
                # initializer): part of the declaration, never its body.
                close = skip_balanced(toks, i)
                head.append(Token('{', t.line))
                head.append(Token('}', toks[close - 1].line))
                i = close
                continue
            k = len(texts) - 1 - texts[::-1].index('namespace') if 'namespace' in texts else -1
            if k >= 0 and all(IDENT.fullmatch(x) or x == '::' for x in texts[k + 1:]):
                names = [x for x in texts[k + 1:] if IDENT.fullmatch(x) and x != 'inline']
                pushed = names or [None]
                self.namespaces.extend(pushed)
                i = self.walk(i + 1, end)
                del self.namespaces[len(self.namespaces) - len(pushed):]
                head, body_of = [], None
                continue
            if texts[:1] == ['extern'] and texts[1:2] == ['""'] and len(texts) == 2:
                i = self.walk(i + 1, end)
                head, body_of = [], None
                continue
            close = skip_balanced(toks, i)
            decorated = strip_decorations(head)
            dtexts = [h.text for h in decorated]
            tops = [x.text for _, x in top_level(decorated)]
            plain = [x for x in dtexts if x not in SPECIFIERS]
            if has_initializer(decorated) or body_of is not None:
                kind = 'initializer'
            elif plain[:1] and plain[0] in CLASS_KEYS and '(' not in tops:
                kind = 'class'
            elif param_group(decorated) is not None:
                group = param_group(decorated)
                after = [x.text for x in decorated[group[1] + 1:]]
                if ':' in after and decorated and IDENT.fullmatch(decorated[-1].text) and \
                        decorated[-1].text not in AFTER_PARAMS:
                    kind = 'initializer'  # a member initializer of a constructor
                elif ':' in after and decorated and decorated[-1].text in ('>', ')', '}'):
                    kind = 'initializer' if decorated[-1].text == '>' else 'function'
                else:
                    kind = 'function'
            else:
                kind = 'initializer'  # a variable initialised with braces
            if kind == 'function':
                self.function(decorated)
                head, body_of = [], None
                i = close
                continue
            if kind == 'class':
                body_of = (decorated, toks[i + 1:close - 1])
            head.append(Token('{', t.line))
            head.append(Token('}', toks[close - 1].line))
            i = close
        return i

    def counts(self, specifiers, kind):
        """Whether a definition of this kind with these specifiers counts."""
        if self.in_unnamed() or 'static' in specifiers:
            return True
        if kind in ('type', 'alias', 'enumerator', 'test'):
            return True
        if kind == 'variable':
            return ('const' in specifiers or 'constexpr' in specifiers) and \
                'extern' not in specifiers and 'inline' not in specifiers
        return False

    def function(self, decorated):
        group = param_group(decorated)
        name, qualified, token = declarator_name(decorated, group[0])
        if name is None or qualified or name.startswith('operator'):
            return
        specifiers = {x.text for x in decorated[:group[0]]}
        if name in GTEST_MACROS:
            args = [x.text for x in decorated[group[0] + 1:group[1]] if IDENT.fullmatch(x.text)]
            if len(args) >= 2:
                self.add(f'{name}({args[0]}, {args[-1]})', 'test', token)
            return
        if self.counts(specifiers, 'function'):
            self.add(name, 'function', token)

    def class_body(self, decorated, body):
        """The type named by a class head whose body follows, and the
        enumerators of an unscoped enumeration."""
        texts = [x.text for x in decorated]
        k = next(j for j, x in enumerate(texts) if x in CLASS_KEYS)
        key = texts[k]
        scoped = key == 'enum' and k + 1 < len(texts) and texts[k + 1] in ('class', 'struct')
        j = k + (2 if scoped else 1)
        name = None
        if j < len(decorated) and IDENT.fullmatch(texts[j]) and texts[j] != 'final':
            if j + 1 < len(texts) and texts[j + 1] in ('<', '::'):
                return None  # a specialisation, or a member class defined outside its class
            name = decorated[j]
        if name is not None:
            self.add(name.text, 'type', name)
        if key == 'enum' and not scoped:
            expect = True
            depth = 0
            for x in body:
                if x.text in '([{' and len(x.text) == 1:
                    depth += 1
                elif x.text in ')]}' and len(x.text) == 1:
                    depth -= 1
                elif depth == 0 and x.text == ',':
                    expect = True
                elif depth == 0 and expect and IDENT.fullmatch(x.text):
                    self.add(x.text, 'enumerator', x)
                    expect = False
        return name

    def declaration(self, head, body_of):
        """A declaration that ends with ';' (a class whose body was skipped,
        an alias, a variable, or one that defines nothing)."""
        if body_of is not None:
            decorated, body = body_of
            self.class_body(decorated, body)
            # Variables declared after the body: struct {...} a, b;
            texts = [x.text for x in head]
            try:
                after = head[len(head) - 1 - texts[::-1].index('}') + 1:]
            except ValueError:
                after = []
            specifiers = {x.text for x in decorated}
            typedef = 'typedef' in specifiers
            for part in self.split_declarators(after):
                name, qualified, token = declarator_name(part, self.declarator_end(part))
                if name and not qualified:
                    if typedef:
                        if self.counts(specifiers, 'alias'):
                            self.add(name, 'alias', token, alias=' '.join(x.text for x in head))
                    elif self.counts(specifiers, 'variable'):
                        self.add(name, 'variable', token)
            return
        decorated = strip_decorations(head)
        texts = [x.text for x in decorated]
        if not texts or texts[0] in ('static_assert', 'friend', 'template', 'namespace', 'asm', 'extern'):
            return  # no definition (an extern "C" declaration among them)
        if texts[0] == 'using':
            if len(texts) >= 3 and IDENT.fullmatch(texts[1]) and texts[2] == '=':
                if self.counts(set(), 'alias'):
                    self.add(texts[1], 'alias', decorated[1], alias=' '.join(texts[3:]))
            return
        specifiers = set()
        for x in texts:
            if x in SPECIFIERS:
                specifiers.add(x)
        if 'typedef' in specifiers:
            tops = top_level(decorated)
            # typedef int (*Name)(...);  or  typedef std::vector<int> Name;
            for pos, (k, x) in enumerate(tops):
                if x.text == '(' and k + 2 < len(decorated) and decorated[k + 1].text in ('*', '&') \
                        and IDENT.fullmatch(decorated[k + 2].text):
                    self.add(decorated[k + 2].text, 'alias', decorated[k + 2], alias=' '.join(texts))
                    return
            name, qualified, token = declarator_name(decorated, len(decorated))
            if name and self.counts(specifiers, 'alias'):
                self.add(name, 'alias', token, alias=' '.join(texts))
            return
        plain = [x for x in texts if x not in SPECIFIERS]
        if plain[:1] and plain[0] in CLASS_KEYS:
            # A forward declaration (struct X;), or an elaborated type in a
            # variable's declaration (struct X x;).
            tops = [x.text for _, x in top_level(decorated)]
            if '=' not in tops and len(plain) <= 3:
                return
        if 'INSTANTIATE_TEST_SUITE_P' in texts or 'INSTANTIATE_TYPED_TEST_SUITE_P' in texts:
            k = texts.index('INSTANTIATE_TEST_SUITE_P' if 'INSTANTIATE_TEST_SUITE_P' in texts
                            else 'INSTANTIATE_TYPED_TEST_SUITE_P')
            args = [x for x in texts[k + 2:k + 5] if IDENT.fullmatch(x)]
            if len(args) >= 2:
                self.add(f'INSTANTIATE({args[0]}, {args[1]})', 'test', decorated[k])
            return
        for part in self.split_declarators(decorated):
            end = self.declarator_end(part)
            if end is None:
                continue  # a function's declaration
            name, qualified, token = declarator_name(part, end)
            if name is None or qualified or name.startswith('operator'):
                continue
            if name in SPECIFIERS or len(part[:end]) < 2 and 'auto' not in texts:
                # A lone word: a macro's use, not a declaration.
                if not any(x.text in SPECIFIERS or x.text == 'auto' for x in part[:end]):
                    continue
            if self.counts(specifiers, 'variable'):
                self.add(name, 'variable', token)

    @staticmethod
    def split_declarators(head):
        """The declarators of a declaration, split at its top-level commas;
        the first carries the type."""
        parts = []
        current = []
        depth = 0
        angle = 0
        for x in head:
            if x.text in '([{' and len(x.text) == 1:
                depth += 1
            elif x.text in ')]}' and len(x.text) == 1:
                depth -= 1
            elif depth == 0 and x.text == '<':
                angle += 1
            elif depth == 0 and x.text == '>' and angle > 0:
                angle -= 1
            elif depth == 0 and x.text == '=':
                angle = 0  # past the type: what follows is an expression
            if depth == 0 and angle == 0 and x.text == ',':
                parts.append(current)
                current = []
                continue
            current.append(x)
        if current:
            parts.append(current)
        return parts

    @staticmethod
    def declarator_end(part):
        """Where a variable's declarator ends (its '=', its braces or the end),
        or None when the declarator declares a function."""
        tops = top_level(part)
        for pos, (k, x) in enumerate(tops):
            if x.text in ('=', '{'):
                return k
            if x.text == '(' and pos > 0:
                prev = tops[pos - 1][1].text
                if IDENT.fullmatch(prev) and prev not in SPECIFIERS and prev != 'decltype':
                    return None
        return len(part)


def read_source(path, seen=None):
    """The text of a source file, with each included .cpp file read in place."""
    seen = seen or set()
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = f.read().split('\n')
    included = []
    for k, line in enumerate(lines):
        m = INCLUDE_CPP.match(line)
        if m:
            target = m.group(1)
            if not os.path.isabs(target):
                target = os.path.join(os.path.dirname(path), target)
            target = os.path.normpath(target)
            if os.path.isfile(target) and target not in seen:
                included.append(target)
                lines[k] = ''
    return '\n'.join(lines), included


def definitions_of(path):
    text, included = read_source(path)
    found = FileScanner(path, tokenize(text)).scan()
    for other in included:
        found.extend(definitions_of(other))
    return found


def clashes(targets):
    """targets: {name: [path, ...]} -> [message, ...]"""
    messages = []
    for target in sorted(targets):
        by_name = defaultdict(list)
        for path in sorted(set(targets[target])):
            seen_here = set()
            for d in definitions_of(path):
                key = (d.scope, d.name)
                if (key, d.path) in seen_here:
                    continue
                seen_here.add((key, d.path))
                by_name[key].append(d)
        for (scope, name), defs in sorted(by_name.items()):
            files = {d.path for d in defs}
            if len(files) < 2:
                continue
            if all(d.kind == 'alias' for d in defs) and len({d.alias for d in defs}) == 1:
                continue  # the same alias twice: allowed
            shown = f'{scope}::{name}' if scope else name
            first = defs[0]
            for other in defs[1:]:
                if other.path == first.path:
                    continue
                messages.append(f'{target}: {shown} is defined in {first.path}:{first.line} ({first.kind}) '
                                f'and in {other.path}:{other.line} ({other.kind}); a batch holding both '
                                f'files does not compile')
    return messages


def read_manifest(path):
    targets = defaultdict(list)
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            target, _, source = line.partition('\t')
            if source.endswith(SOURCE_SUFFIXES):
                targets[target].append(source)
    return targets


def main(argv):
    if len(argv) >= 3 and argv[1] == '--files':
        targets = {argv[2]: argv[3:]}
    elif len(argv) == 2 and not argv[1].startswith('-'):
        targets = read_manifest(argv[1])
    else:
        sys.exit(__doc__.strip())
    if not targets or not any(targets.values()):
        print('no source files to check')
        return 1
    messages = clashes(targets)
    for m in messages:
        print(m)
    files = sum(len(set(v)) for v in targets.values())
    if messages:
        print(f'{len(messages)} name(s) defined in two files of one target')
        return 1
    print(f'{len(targets)} targets, {files} files: no file-local name is defined in two files of one target')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

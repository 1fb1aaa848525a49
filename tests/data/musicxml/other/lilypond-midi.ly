\version "2.24.0"
\score {
  \new Staff \relative c'' {
    \clef treble \key g \major \time 3/4 \tempo 4 = 72
    g4\p( a b) | \tuplet 3/2 { c8 d e } d4 b | a2.\< | g8 fis e d c b\! | g2 r4 \bar "|."
  }
  \layout {}
  \midi {}
}
